/*
 * FloatControlBar creates this window: Create moves the bar into a tool window at the drop point,
 * then FitToBar sizes the window around the bar's floating layout. Afterwards WM_SIZING snaps a
 * resize to the size the bar wants at that width, WM_SIZE stretches the bar over the client area,
 * a caption press starts DragControlBar, and closing only hides it. m_pBar, set in Create, is what
 * every handler works on.
 */
#include "framework/frame/mini_dock_frame_wnd.h"

#include "framework/frame/control_bar.h"
#include "framework/frame/dock_drag.h"
#include "framework/frame/frame_wnd.h"
#include "framework/base/framework_ids.h"
#include "framework/frame/prompt_text.h"

const MessageMap* CMiniDockFrameWnd::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_SIZING, &CMiniDockFrameWnd::OnSizing>(),
        MessageEntry<WM_SIZE, &CMiniDockFrameWnd::OnSize>(),
        MessageEntry<WM_CLOSE, &CMiniDockFrameWnd::OnClose>(),
        MessageEntry<WM_NCLBUTTONDOWN, &CMiniDockFrameWnd::OnNcLButtonDown>(),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pOwner, CControlBar* pBar, POINT ptScreen) {
    m_pBar = pBar;
    CString title;
    // The caption is the bar's window text, or a framework string when the bar has none.
    pBar->GetWindowText(title);
    std::string caption = title.Str();
    if (caption.empty())
        LoadResourceString(IDS_FRAMEWORK_FLOATING_BAR_TITLE, &caption);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // Only a bar with CBRS_SIZE_DYNAMIC can be resized by the user.
    if (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC)
        style |= WS_THICKFRAME;
    LPCSTR lpszClass = RegisterFrameworkClass(0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The 100 by 50 size is a placeholder for FitToBar; on failure the bar has not been moved yet.
    if (!CreateEx(WS_EX_TOOLWINDOW, lpszClass, caption.c_str(), style,
                  RECT{ptScreen.x, ptScreen.y, ptScreen.x + 100, ptScreen.y + 50}, pOwner, 0))
        return FALSE;
    ::SetParent(pBar->m_hWnd, m_hWnd);
    // Border bits are cleared once the bar sits inside the floating window.
    pBar->SetBarStyle(pBar->GetBarStyle() & ~CBRS_BORDER_ANY);
    return TRUE;
}

// AdjustWindowRectEx grows the rect outward, so left and top go negative; callers use only its
// width and height.
RECT CMiniDockFrameWnd::WindowRectFor(SIZE barSize) const {
    RECT rc{0, 0, barSize.cx, barSize.cy};
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    return rc;
}

void CMiniDockFrameWnd::FitToBar(int nWidth) {
    const RECT rc = WindowRectFor(m_pBar->CalcBarSize(BarLayout::Floating, nWidth));
    SetWindowPos(nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CMiniDockFrameWnd::OnSizing(WPARAM wParam, LPARAM lParam) {
    // The width asked for decides the rows; the window then fits the bar.
    auto* pRect = reinterpret_cast<RECT*>(lParam);
    // The frame's own width comes from the window rect of an empty client area. Example: borders
    // 16 wide and a drag to 216 give a client width of 200; the bar lays out for 200 and the
    // window takes the fitted size.
    const RECT frame = WindowRectFor(SIZE{0, 0});
    const int clientWidth = (pRect->right - pRect->left) - (frame.right - frame.left);
    const RECT fitted = WindowRectFor(m_pBar->CalcBarSize(BarLayout::Floating, clientWidth));
    const int width = fitted.right - fitted.left;
    const int height = fitted.bottom - fitted.top;
    // The edge being dragged moves; the opposite one stays put.
    if (wParam == WMSZ_LEFT || wParam == WMSZ_TOPLEFT || wParam == WMSZ_BOTTOMLEFT)
        pRect->left = pRect->right - width;
    else
        pRect->right = pRect->left + width;
    if (wParam == WMSZ_TOP || wParam == WMSZ_TOPLEFT || wParam == WMSZ_TOPRIGHT)
        pRect->top = pRect->bottom - height;
    else
        pRect->bottom = pRect->top + height;
    return TRUE;
}

void CMiniDockFrameWnd::OnSize(UINT, int cx, int cy) {
    // The bar is sized only while it is still this window's child.
    if (m_pBar && m_pBar->m_hWnd && ::GetParent(m_pBar->m_hWnd) == m_hWnd)
        m_pBar->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrameWnd::OnClose() {
    // The bar is hidden, not destroyed: its View command brings it back.
    ShowWindow(SW_HIDE);
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
    // Other non-client presses, such as borders and the close button, keep the default handling.
    if (wParam != HTCAPTION || !m_pBar)
        return Default();
    // The signed casts keep screen coordinates left of or above the primary monitor negative.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // Returning without Default means the system's own caption move does not start.
    DragControlBar(m_pBar, pt);
    return 0;
}
