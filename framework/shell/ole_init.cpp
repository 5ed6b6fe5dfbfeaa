#include "framework/shell/ole_init.h"

#include <ole2.h>

BOOL AfxOleInit() {
    // Stays initialised for the life of the thread, which is the process's:
    // its end releases OLE.
    static BOOL initialized = SUCCEEDED(::OleInitialize(nullptr));
    return initialized;
}

void AfxEnableControlContainer() {}
