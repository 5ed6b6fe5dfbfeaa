#pragma once
#include <windows.h>

#include <string>

// Messages whose parameter points at a buffer (status bar panes, toolbar
// button rectangles) are not carried across processes by the system, so the
// buffer is made inside the program's own process and read back from there.
namespace remote {

// The text of one pane of a status bar control.
std::string StatusPaneText(HWND statusBar, int pane);
// The rectangle of toolbar item `index`, in screen coordinates.
bool ToolbarItemRect(HWND toolBar, int index, RECT* rect);

}  // namespace remote
