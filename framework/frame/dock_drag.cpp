#include "framework/frame/dock_drag.h"

#include <cstdlib>

#include "framework/frame/control_bar.h"
#include "framework/frame/frame_wnd.h"

namespace {

constexpr int kDragThreshold = 4;  // pixels the pointer must move before a drag counts

// The outline that follows the pointer: drawn and taken away by inverting.
class DragOutline {
public:
    DragOutline(const RECT& rcStart, POINT ptStart) : m_rcStart(rcStart), m_ptStart(ptStart) {}
    ~DragOutline() { Hide(); }
    void MoveTo(POINT pt) {
        Hide();
        m_rcShown = m_rcStart;
        ::OffsetRect(&m_rcShown, pt.x - m_ptStart.x, pt.y - m_ptStart.y);
        Invert();
        m_shown = true;
    }

private:
    void Hide() {
        if (m_shown)
            Invert();
        m_shown = false;
    }
    void Invert() {
        HDC hdc = ::GetDC(nullptr);
        ::DrawFocusRect(hdc, &m_rcShown);
        ::ReleaseDC(nullptr, hdc);
    }

    RECT m_rcStart;
    POINT m_ptStart;
    RECT m_rcShown{};
    bool m_shown = false;
};

// Follows the pointer until the button is released; false when cancelled.
bool TrackUntilRelease(HWND hWndCapture, DragOutline* pOutline, POINT* pRelease) {
    ::SetCapture(hWndCapture);
    bool released = false;
    MSG msg;
    while (::GetCapture() == hWndCapture) {
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            *pRelease = msg.pt;
            released = true;
            break;
        }
        if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message == WM_MOUSEMOVE)
            pOutline->MoveTo(msg.pt);
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
            continue;  // the bar itself takes no part while it is dragged
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (::GetCapture() == hWndCapture)
        ::ReleaseCapture();
    return released;
}

}  // namespace

void DragControlBar(CControlBar* pBar, POINT ptScreen) {
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (!pFrame)
        return;
    RECT rcStart{};
    // A floating bar moves with its window: the corner is the window's.
    HWND hWndMoved = pBar->IsFloating() ? ::GetParent(pBar->m_hWnd) : pBar->m_hWnd;
    ::GetWindowRect(hWndMoved, &rcStart);
    POINT release{};
    {
        DragOutline outline(rcStart, ptScreen);
        if (!TrackUntilRelease(pBar->m_hWnd, &outline, &release))
            return;
    }
    if (std::abs(release.x - ptScreen.x) < kDragThreshold && std::abs(release.y - ptScreen.y) < kDragThreshold)
        return;
    const DWORD edge = pFrame->DockEdgeAt(pBar, release);
    if (edge) {
        pFrame->DockControlBarAt(pBar, edge);
    } else {
        POINT corner{rcStart.left + release.x - ptScreen.x, rcStart.top + release.y - ptScreen.y};
        pFrame->FloatControlBar(pBar, corner);
    }
}
