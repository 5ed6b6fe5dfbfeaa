// The per-thread table that binds each window the framework handles to its
// object. An entry is made when the shared window procedure first sees the
// window and removed when the window gets WM_NCDESTROY, whatever other
// procedures have been put in front of ours in the meantime.
#pragma once

#include <windows.h>

class CWnd;

struct WindowBinding {
    CWnd* pWnd = nullptr;       // null once the object has gone before its window
    WNDPROC pfnSuper = nullptr;  // the procedure we stand in front of; null: DefWindowProc
    bool bUnicode = false;       // the window takes its messages' text as UTF-16
};

namespace window_map {

void Bind(HWND hWnd, CWnd* pWnd, WNDPROC pfnSuper, bool bUnicode);
// The binding of hWnd; false when the window is not ours.
bool Find(HWND hWnd, WindowBinding* pBinding);
// The object is going: messages still arriving go to the super procedure.
void ForgetObject(HWND hWnd);
void Unbind(HWND hWnd);

}  // namespace window_map
