// OLE for the user-interface thread, and the hosting of controls.
#pragma once

#include <windows.h>

// Initialises OLE for this thread, undone when the process ends; FALSE
// when it cannot be.
BOOL AfxOleInit();
// Readies the hosting of ActiveX controls in dialogs. No dialog made by
// this framework hosts one, so there is nothing to set up.
void AfxEnableControlContainer();
