// CFrameWnd's control bars: the frame's list of them, docking and floating,
// and laying them out around the view.
#include "framework/frame/frame_wnd.h"

#include <algorithm>
#include <cstdlib>

#include "framework/frame/cmd_ui.h"
#include "framework/frame/control_bar.h"
#include "framework/frame/dock_bar.h"
#include "framework/base/framework_ids.h"
#include "framework/frame/mini_dock_frame_wnd.h"

namespace {

// Slot i here is slot i of m_pDockBars and dock bar id IDW_DOCKBAR_TOP + i, so EnableDocking,
// DockBarFor, DockControlBar and DockEdgeAt turn an edge, a slot and an id into one another by
// position.
constexpr DWORD kEdges[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
constexpr int kDockBand = 32;  // how near an edge a dropped bar docks there
constexpr int kOneRow = 0x7FFF;  // a floating width that keeps a bar in one row
// Layout moves windows without changing their stacking or activating them, so a relayout never
// takes focus from the window that has it.
constexpr UINT kLayoutFlags = SWP_NOZORDER | SWP_NOACTIVATE;

// Puts a bar of the frame itself (the status bar) in the outer top or bottom
// row of rc and takes that row from rc.
void PlaceFrameBar(CControlBar* pBar, RECT& rc) {
    // Example: a client area 400 high and a bottom-aligned bar that asks 22 high: rc.bottom
    // becomes 378, the bar is put at y 378, and what comes after lays out in 0..378.
    const int width = rc.right - rc.left;
    const SIZE size = pBar->CalcBarSize(BarLayout::Horizontal, width);
    // A bar without CBRS_ALIGN_BOTTOM goes in the top row.
    if (pBar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
        rc.bottom -= size.cy;
        pBar->SetWindowPos(nullptr, rc.left, rc.bottom, width, size.cy, kLayoutFlags);
    } else {
        pBar->SetWindowPos(nullptr, rc.left, rc.top, width, size.cy, kLayoutFlags);
        rc.top += size.cy;
    }
}

// Puts a dock bar along its edge of rc and takes its thickness from rc.
void PlaceDockBar(CDockBar* pDockBar, RECT& rc) {
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    // A horizontal dock bar's thickness depends on the width it spans, a vertical one's on the
    // height.
    const int thickness = pDockBar->CalcThickness(pDockBar->IsHorizontal() ? width : height);
    // RecalcLayout places top and bottom before left and right, so the side bars get only the
    // height the others leave and fit between them.
    switch (pDockBar->GetAlignment()) {
    case CBRS_ALIGN_TOP:
        pDockBar->SetWindowPos(nullptr, rc.left, rc.top, width, thickness, kLayoutFlags);
        rc.top += thickness;
        break;
    case CBRS_ALIGN_BOTTOM:
        rc.bottom -= thickness;
        pDockBar->SetWindowPos(nullptr, rc.left, rc.bottom, width, thickness, kLayoutFlags);
        break;
    case CBRS_ALIGN_LEFT:
        pDockBar->SetWindowPos(nullptr, rc.left, rc.top, thickness, height, kLayoutFlags);
        rc.left += thickness;
        break;
    // Reached for CBRS_ALIGN_RIGHT and for any other alignment value.
    default:
        rc.right -= thickness;
        pDockBar->SetWindowPos(nullptr, rc.right, rc.top, thickness, height, kLayoutFlags);
        break;
    }
    // The dock bar lays out its own bars only once its rectangle is set.
    pDockBar->LayoutBars();
}

}  // namespace

// The order is what shares out the area: visible frame bars take the outermost rows, then dock
// bars in kEdges order, then the pane gets the rest. bNotify is not read here.
void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd)
        return;
    RECT rc{};
    GetClientRect(&rc);
    for (CControlBar* pBar : m_controlBars) {
        // Only bars whose parent is the frame itself count; a floating bar's parent is its
        // CMiniDockFrameWnd, so it is skipped.
        if (::GetParent(pBar->m_hWnd) == m_hWnd && (pBar->GetStyle() & WS_VISIBLE))
            PlaceFrameBar(pBar, rc);
    }
    for (CDockBar* pDockBar : m_pDockBars) {
        if (pDockBar)
            PlaceDockBar(pDockBar, rc);
    }
    // The clamp to 0 gives the view an empty rectangle, never a negative size, when bars need more
    // than the client area.
    if (HWND hWndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        ::MoveWindow(hWndView, rc.left, rc.top, std::max<LONG>(rc.right - rc.left, 0),
                     std::max<LONG>(rc.bottom - rc.top, 0), TRUE);
    }
}

// Adding a bar twice keeps one entry.
void CFrameWnd::AddControlBar(CControlBar* pBar) {
    if (std::find(m_controlBars.begin(), m_controlBars.end(), pBar) == m_controlBars.end())
        m_controlBars.push_back(pBar);
}

// Every entry of pBar goes, and a docked bar also leaves its dock bar; pBar must not be null.
void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), pBar), m_controlBars.end());
    if (pBar->m_pDockBar)
        pBar->m_pDockBar->RemoveBar(pBar);
}

// A bar without a window is skipped, since GetDlgCtrlID needs one; the first match in the order of
// adding wins.
CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    for (CControlBar* pBar : m_controlBars) {
        if (pBar->m_hWnd && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

// An edge that already has a dock bar is skipped, so a second call only adds the new edges.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    for (int i = 0; i < 4; ++i) {
        if (!(dwDockStyle & kEdges[i]) || m_pDockBars[i])
            continue;
        auto* pDockBar = new CDockBar(kEdges[i]);
        // A dock bar whose window could not be made has deleted itself.
        m_pDockBars[i] = pDockBar->Create(this, IDW_DOCKBAR_TOP + static_cast<UINT>(i)) ? pDockBar : nullptr;
    }
}

CDockBar* CFrameWnd::DockBarFor(DWORD dwEdge) const {
    for (int i = 0; i < 4; ++i) {
        if (kEdges[i] == dwEdge)
            return m_pDockBars[i];
    }
    return nullptr;
}

// An id in the dock bar range picks that edge directly; any other id, 0 included, tries the edges
// in kEdges order, and with no match nothing happens.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID) {
    if (nDockBarID >= IDW_DOCKBAR_TOP && nDockBarID <= IDW_DOCKBAR_RIGHT) {
        DockControlBarAt(pBar, kEdges[nDockBarID - IDW_DOCKBAR_TOP]);
        return;
    }
    // Example: bar style CBRS_ALIGN_BOTTOM with every edge in the dock style leaves only bottom,
    // so the bar docks there if that edge has a dock bar.
    const DWORD wanted = pBar->GetBarStyle() & pBar->GetDockStyle();
    for (DWORD edge : kEdges) {
        if ((wanted & edge) && DockBarFor(edge)) {
            DockControlBarAt(pBar, edge);
            return;
        }
    }
}

// Without a dock bar on dwEdge the bar stays where it is; after adding, the layout is redone
// because the dock bar's thickness can change.
void CFrameWnd::DockControlBarAt(CControlBar* pBar, DWORD dwEdge) {
    CDockBar* pDockBar = DockBarFor(dwEdge);
    if (!pDockBar)
        return;
    pDockBar->AddBar(pBar);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, POINT ptScreen) {
    // A bar that already floats only has its floating window moved; its size and z-order stay.
    if (pBar->IsFloating()) {
        ::SetWindowPos(::GetParent(pBar->m_hWnd), nullptr, ptScreen.x, ptScreen.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // The bar leaves its dock bar before Create gives it its new parent.
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    if (pOldDockBar)
        pOldDockBar->RemoveBar(pBar);
    auto* pMiniFrame = new CMiniDockFrameWnd;
    if (!pMiniFrame->Create(this, pBar, ptScreen)) {
        if (pOldDockBar)
            pOldDockBar->AddBar(pBar);  // the window deleted itself; the bar stays docked
        RecalcLayout();
        return;
    }
    // The new window, made at a placeholder size, is then fitted around the bar and shown without
    // activation, only if the bar was visible.
    pMiniFrame->FitToBar(kOneRow);
    if (pBar->GetStyle() & WS_VISIBLE)
        pMiniFrame->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

// Example: a client area on screen from (100,100) to (500,400) and a drop at (110,390): distances
// are top 290, bottom 10, left 10, right 390; bottom comes first and 10 beats 32, left's 10 is not
// less, so bottom wins.
DWORD CFrameWnd::DockEdgeAt(CControlBar* pBar, POINT ptScreen) const {
    RECT rc{};
    GetClientRect(&rc);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    RECT reach = rc;
    ::InflateRect(&reach, kDockBand, kDockBand);
    if (!::PtInRect(&reach, ptScreen))
        return 0;
    const int distances[4] = {std::abs(ptScreen.y - rc.top), std::abs(rc.bottom - ptScreen.y),
                              std::abs(ptScreen.x - rc.left), std::abs(rc.right - ptScreen.x)};
    DWORD best = 0;
    // Starting at kDockBand means an edge wins only when strictly closer than the band; a drop far
    // inside the client area returns 0 and floats.
    int bestDistance = kDockBand;
    for (int i = 0; i < 4; ++i) {
        if ((pBar->GetDockStyle() & kEdges[i]) && m_pDockBars[i] && distances[i] < bestDistance) {
            best = kEdges[i];
            bestDistance = distances[i];
        }
    }
    return best;
}

// When hiding a floating bar only its window is hidden, the bar keeps its own visibility; when
// showing, both are shown. bDelay is not read.
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
    if (pBar->IsFloating())
        ::ShowWindow(::GetParent(pBar->m_hWnd), bShow ? SW_SHOWNA : SW_HIDE);
    if (bShow || !pBar->IsFloating())
        pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

// The View command's id is the bar's window id, so the command toggles that bar.
void CFrameWnd::OnBarCheck(UINT nID) {
    if (CControlBar* pBar = GetControlBar(nID))
        ShowControlBar(pBar, !pBar->IsBarShown());
}

// The item is enabled only while a bar with that id exists, and checked while it shows.
void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->IsBarShown() ? 1 : 0);
}
