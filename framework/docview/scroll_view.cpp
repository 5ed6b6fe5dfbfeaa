/*
 * Scrolls a view over an area of m_totalSize pixels. UpdateBars works out which bars are needed
 * from the client size with no bars shown. It then clamps the position and sets each bar's range
 * and page, and it runs when the size is set on a window and after each WM_SIZE. Messages from the
 * view's own bars go to OnScroll, which turns the code into a position. ScrollTo moves the
 * contents and records m_scrollPos.
 */
#include "framework/docview/scroll_view.h"

#include <algorithm>

#include "framework/frame/frame_wnd.h"

namespace {

constexpr int kLineStep = 16;  // pixels per click on a scroll bar arrow

}  // namespace

void CScrollView::SetScrollSizes(SIZE sizeTotal) {
    m_totalSize = sizeTotal;
    // Before the window exists only the size is recorded.
    if (m_hWnd)
        UpdateBars();
}

SIZE CScrollView::GetClientSizeWithoutBars() const {
    RECT rc{};
    GetClientRect(&rc);
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    DWORD style = GetStyle();
    // A shown bar takes its size from the client area, so that size is added back. Example: 300
    // pixels wide with a 17-pixel vertical bar gives 317.
    if (style & WS_VSCROLL)
        size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        size.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    SIZE client = GetClientSizeWithoutBars();
    int dx = m_totalSize.cx - client.cx;
    int dy = m_totalSize.cy - client.cy;
    // Example: area 400x300 and client 500x250 give dx -100 and dy 50. Shrink-only turns dy into
    // 0, so the frame becomes 100 narrower and keeps its height.
    if (bShrinkOnly) {
        dx = std::min<int>(dx, 0);
        dy = std::min<int>(dy, 0);
    }
    RECT rcFrame{};
    pFrame->GetWindowRect(&rcFrame);
    pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.right - rcFrame.left + dx,
                         rcFrame.bottom - rcFrame.top + dy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const MessageMap* CScrollView::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_SIZE, &CScrollView::OnSize>(),
        MessageEntry<WM_HSCROLL, &CScrollView::OnHScroll>(),
        MessageEntry<WM_VSCROLL, &CScrollView::OnVScroll>(),
    };
    static const MessageMap map = MakeMessageMap(CView::GetMessageMap(), entries);
    return &map;
}

void CScrollView::OnSize(UINT, int, int) {
    // Default runs first so that the window has taken its new size before the bars are worked out.
    Default();
    UpdateBars();
}

LRESULT CScrollView::OnHScroll(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0)  // a scroll bar control's, not the view's own bar
        return Default();
    OnScroll(SB_HORZ, LOWORD(wParam));
    return 0;
}

LRESULT CScrollView::OnVScroll(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0)
        return Default();
    OnScroll(SB_VERT, LOWORD(wParam));
    return 0;
}

void CScrollView::UpdateBars() {
    if (m_bUpdatingBars)
        return;
    m_bUpdatingBars = true;

    SIZE client = GetClientSizeWithoutBars();
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // One bar takes room from the other direction, so each direction is checked again. Example:
    // client 300x200, area 350x190, bars 17: needH is set, then 190 > 183 sets needV too, and the
    // page is 283x183.
    bool needH = m_totalSize.cx > client.cx;
    bool needV = m_totalSize.cy > client.cy;
    if (needH && !needV)
        needV = m_totalSize.cy > client.cy - barHeight;
    if (needV && !needH)
        needH = m_totalSize.cx > client.cx - barWidth;
    SIZE page{client.cx - (needV ? barWidth : 0), client.cy - (needH ? barHeight : 0)};

    // The position stays between 0 and the area minus the page; in a direction without a bar it
    // goes back to 0.
    POINT pos{needH ? std::clamp<LONG>(m_scrollPos.x, 0, std::max<LONG>(m_totalSize.cx - page.cx, 0)) : 0,
              needV ? std::clamp<LONG>(m_scrollPos.y, 0, std::max<LONG>(m_totalSize.cy - page.cy, 0)) : 0};
    ScrollTo(pos);

    const int bars[2] = {SB_HORZ, SB_VERT};
    const bool needed[2] = {needH, needV};
    const LONG totals[2] = {m_totalSize.cx, m_totalSize.cy};
    const LONG pages[2] = {page.cx, page.cy};
    const LONG positions[2] = {pos.x, pos.y};
    for (int i = 0; i < 2; ++i) {
        if (needed[i]) {
            // A range of 0 to total-1 with this page lets the thumb reach total minus page.
            SCROLLINFO si{sizeof si, SIF_PAGE | SIF_POS | SIF_RANGE, 0, totals[i] - 1,
                          static_cast<UINT>(pages[i]), positions[i], 0};
            ::SetScrollInfo(m_hWnd, bars[i], &si, TRUE);
        }
        ::ShowScrollBar(m_hWnd, bars[i], needed[i]);
    }
    m_bUpdatingBars = false;
}

void CScrollView::OnScroll(int nBar, UINT nCode) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_hWnd, nBar, &si))
        return;
    int pos = si.nPos;
    switch (nCode) {
    case SB_LINEUP: pos -= kLineStep; break;
    case SB_LINEDOWN: pos += kLineStep; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    // The 32-bit nTrackPos is used because OnScroll receives only the low word of wParam.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    // Example: area 1000 and page 300 give nMax 999 and a limit of 700, so SB_BOTTOM lands on 700
    // and SB_LINEUP at 10 lands on 0.
    pos = std::clamp(pos, 0, std::max<int>(si.nMax - static_cast<int>(si.nPage) + 1, 0));
    ::SetScrollPos(m_hWnd, nBar, pos, TRUE);
    POINT target = m_scrollPos;
    (nBar == SB_HORZ ? target.x : target.y) = pos;
    ScrollTo(target);
}

void CScrollView::ScrollTo(POINT position) {
    // The differences are old minus new. Moving down 16 gives dy -16, so the contents, child
    // controls included, move up 16.
    int dx = m_scrollPos.x - position.x;
    int dy = m_scrollPos.y - position.y;
    // No change means no scrolling and no repaint.
    if (dx == 0 && dy == 0)
        return;
    m_scrollPos = position;
    ::ScrollWindowEx(m_hWnd, dx, dy, nullptr, nullptr, nullptr, nullptr,
                     SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
