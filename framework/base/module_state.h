// The program's module state: the application object's base, its modules
// and its main window, for every floor of the framework.
#pragma once

#include <windows.h>

class CWinThread;
class CWnd;

// The application object; null before it is made.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Where resources are loaded from from now on; null goes back to the
// application's own module.
void AfxSetResourceHandle(HINSTANCE hInstResource);

namespace module_state {

// Made and unmade by CWinThread's constructor and destructor.
void SetThread(CWinThread* pThread);

}  // namespace module_state
