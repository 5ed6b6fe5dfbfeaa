#include "dock_drag.h"

#include <cstdlib>

#include "control_bar.h"
#include "frame_wnd.h"

namespace {

constexpr int kDragThreshold = 4;  // pixels the pointer must move before a drag counts

// Follows the pointer until the button is released; false when cancelled.
bool TrackUntilRelease(HWND hWndCapture, POINT* pRelease) {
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
    if (!TrackUntilRelease(pBar->m_hWnd, &release))
        return;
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
