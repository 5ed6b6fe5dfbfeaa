// The context menu of the form's list and of the clipboard box below it:
// right click, Shift+F10 and the menu key.
#pragma once

#include <windows.h>

#include "framework/base/wnd.h"

class CFrameWnd;

// A control whose context menu request goes to its parent instead of
// opening its own menu: the clipboard box gives way to the form's menu.
class CContextMenuToParent : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Opens the menu for hControl at the point of a WM_CONTEXTMENU (screen
// coordinates); from the keyboard (-1, -1), at the list's current entry or
// at the box. Its commands go to pOwner and the route behind it, which
// also decides which items are grey.
void TrackLineMenu(CFrameWnd* pOwner, HWND hControl, LPARAM lParam);
