// OLE for the user-interface thread.
#pragma once

#include <windows.h>

// Initialises OLE for this thread, undone when the process ends; FALSE
// when it cannot be.
BOOL AfxOleInit();
