/*
 * Keeps the bars docked along one edge of a frame, in order, and lays them out. AddBar reparents a
 * bar into the strip and restyles it to the strip's alignment, with a border towards the view. It
 * also destroys the small window the bar floated in. RemoveBar only drops the bar from the list.
 * CalcThickness and LayoutBars skip hidden bars and ask each remaining bar for its size in the
 * strip's orientation. LayoutBars runs again on every resize of the strip.
 */
#include "framework/frame/dock_bar.h"

#include <algorithm>

#include "framework/frame/frame_wnd.h"
#include "framework/frame/mini_dock_frame_wnd.h"

namespace {

// The border line a docked bar draws: on its side towards the view.
DWORD BorderTowardsView(DWORD dwAlign) {
    // A top strip gives its bars a bottom border; any alignment other than top, bottom or left is
    // treated as right.
    switch (dwAlign) {
    case CBRS_ALIGN_TOP: return CBRS_BORDER_BOTTOM;
    case CBRS_ALIGN_BOTTOM: return CBRS_BORDER_TOP;
    case CBRS_ALIGN_LEFT: return CBRS_BORDER_RIGHT;
    default: return CBRS_BORDER_LEFT;
    }
}

}  // namespace

const MessageMap* CDockBar::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_SIZE, &CDockBar::OnSize>(),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

BOOL CDockBar::Create(CFrameWnd* pFrame, UINT nID) {
    LPCSTR lpszClass = RegisterFrameworkClass(0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, lpszClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    RECT{0, 0, 0, 0}, pFrame, nID);
}

void CDockBar::AddBar(CControlBar* pBar) {
    // Read before SetParent, so a small window left behind can still be found afterwards.
    HWND hWndOldParent = ::GetParent(pBar->m_hWnd);
    // Leaving the previous strip first keeps a bar in at most one list.
    if (pBar->m_pDockBar)
        pBar->m_pDockBar->RemoveBar(pBar);
    ::SetParent(pBar->m_hWnd, m_hWnd);
    pBar->m_pDockBar = this;
    m_bars.push_back(pBar);
    const DWORD style = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    pBar->SetBarStyle(style | m_dwAlign | BorderTowardsView(m_dwAlign));
    // A bar coming back from floating leaves its small window behind.
    if (auto* pMiniFrame = dynamic_cast<CMiniDockFrameWnd*>(FromHandlePermanent(hWndOldParent)))
        pMiniFrame->DestroyWindow();
}

void CDockBar::RemoveBar(CControlBar* pBar) {
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
}

int CDockBar::CalcThickness(int nLength) {
    int thickness = 0;
    const BarLayout layout = IsHorizontal() ? BarLayout::Horizontal : BarLayout::Vertical;
    for (CControlBar* pBar : m_bars) {
        if (!(pBar->GetStyle() & WS_VISIBLE))
            continue;
        const SIZE size = pBar->CalcBarSize(layout, nLength);
        // The deepest bar sets the thickness: horizontal bars 26 and 30 high give 30.
        thickness = std::max<int>(thickness, IsHorizontal() ? size.cy : size.cx);
    }
    return thickness;
}

void CDockBar::LayoutBars() {
    int offset = 0;
    const BarLayout layout = IsHorizontal() ? BarLayout::Horizontal : BarLayout::Vertical;
    RECT rc{};
    GetClientRect(&rc);
    for (CControlBar* pBar : m_bars) {
        if (!(pBar->GetStyle() & WS_VISIBLE))
            continue;
        const SIZE size = pBar->CalcBarSize(layout, IsHorizontal() ? rc.right : rc.bottom);
        if (IsHorizontal()) {
            // Each bar gets the length it asks for along the strip and the strip's full depth.
            // Example: widths 100 and 60 are placed at x = 0 and x = 100.
            pBar->SetWindowPos(nullptr, offset, 0, size.cx, rc.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
            offset += size.cx;
        } else {
            pBar->SetWindowPos(nullptr, 0, offset, rc.right, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            offset += size.cy;
        }
    }
}

void CDockBar::OnSize(UINT, int, int) {
    LayoutBars();
}
