#include "line_menu.h"

#include <windowsx.h>

#include "framework/base/module_state.h"
#include "framework/frame/frame_wnd.h"
#include "resource.h"

namespace {

// Where the keyboard opens the menu: below the list's current entry when it
// shows, else at the control's top left corner, in screen coordinates.
POINT KeyboardMenuPoint(HWND hControl) {
    RECT client;
    ::GetClientRect(hControl, &client);
    POINT point = {client.left, client.top};
    char className[16] = {};
    ::GetClassNameA(hControl, className, sizeof className);
    RECT item;
    if (::lstrcmpiA(className, "ListBox") == 0) {
        const LRESULT caret = ::SendMessageA(hControl, LB_GETCARETINDEX, 0, 0);
        if (caret >= 0 && ::SendMessageA(hControl, LB_GETITEMRECT, static_cast<WPARAM>(caret),
                                         reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
            item.bottom > client.top && item.bottom <= client.bottom)
            point = {item.left, item.bottom};
    }
    ::ClientToScreen(hControl, &point);
    return point;
}

}  // namespace

LRESULT CContextMenuToParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system's default passes a child's request on to its parent.
    if (message == WM_CONTEXTMENU)
        return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void TrackLineMenu(CFrameWnd* pOwner, HWND hControl, LPARAM lParam) {
    if (!pOwner)
        return;
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (point.x == -1 && point.y == -1)
        point = KeyboardMenuPoint(hControl);
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_LINE_MENU));
    if (!hMenu)
        return;
    ::TrackPopupMenu(::GetSubMenu(hMenu, 0), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0,
                     pOwner->m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
}
