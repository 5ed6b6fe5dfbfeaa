/*
 * Draws and handles a control bar's non-client area. NonClientMargins turns the bar style's border
 * bits, and a docked bar's gripper, into space that OnNcCalcSize takes off the client area;
 * OnNcPaint then draws etched borders and the gripper's two lines in that space. On a dockable
 * bar, the gripper is reported as a caption hit, so the next left press there hands the pointer to
 * DragControlBar. JoinFrame adds the bar to its frame's list, and destruction or deletion takes it
 * out again. Every style change sends SWP_FRAMECHANGED, so the margins are worked out anew.
 */
#include "framework/frame/control_bar.h"

#include "framework/frame/dock_bar.h"
#include "framework/frame/dock_drag.h"
#include "framework/frame/frame_wnd.h"

namespace {

constexpr int kBorder = 2;        // an etched line along a bordered edge
constexpr int kGripperSpace = 9;  // the gripper's two raised lines and the gap after them

}  // namespace

CControlBar::~CControlBar() {
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

const MessageMap* CControlBar::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_NCCALCSIZE, &CControlBar::OnNcCalcSize>(),
        MessageEntry<WM_NCPAINT, &CControlBar::OnNcPaint>(),
        MessageEntry<WM_NCHITTEST, &CControlBar::OnNcHitTest>(),
        MessageEntry<WM_NCLBUTTONDOWN, &CControlBar::OnNcLButtonDown>(),
        MessageEntry<WM_DESTROY, &CControlBar::OnDestroy>(),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

void CControlBar::JoinFrame(CWnd* pParentWnd, DWORD dwStyle) {
    // Only framework bits are kept here; window style bits in dwStyle stay with the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (m_pDockSite)
        m_pDockSite->AddControlBar(this);
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE again, so margins from the new style apply without
    // moving or resizing the window.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    m_dwStyle = dwStyle & CBRS_ALL;
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

BOOL CControlBar::IsFloating() const {
    // A bar counts as floating when it has a window, sits in no dock bar and its parent is some
    // window other than the frame itself.
    return m_hWnd && !m_pDockBar && m_pDockSite && ::GetParent(m_hWnd) != m_pDockSite->m_hWnd;
}

BOOL CControlBar::IsBarShown() const {
    if (!m_hWnd || !(GetStyle() & WS_VISIBLE))
        return FALSE;
    if (!IsFloating())
        return TRUE;
    // A floating bar is shown only while the window it floats in is visible too.
    return (::GetWindowLongPtrA(::GetParent(m_hWnd), GWL_STYLE) & WS_VISIBLE) != 0;
}

RECT CControlBar::NonClientMargins() const {
    RECT margins{m_dwStyle & CBRS_BORDER_LEFT ? kBorder : 0, m_dwStyle & CBRS_BORDER_TOP ? kBorder : 0,
                 m_dwStyle & CBRS_BORDER_RIGHT ? kBorder : 0, m_dwStyle & CBRS_BORDER_BOTTOM ? kBorder : 0};
    if ((m_dwStyle & CBRS_GRIPPER) && !IsFloating()) {
        // The gripper sits on the leading edge: on top for vertical bars, on the left for
        // horizontal ones. Example: CBRS_TOP | CBRS_GRIPPER gives margins {9, 0, 0, 2}.
        if (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
            margins.top += kGripperSpace;
        else
            margins.left += kGripperSpace;
    }
    return margins;
}

RECT CControlBar::GripperRect() const {
    RECT rc{};
    if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating())
        return rc;
    GetWindowRect(&rc);
    ::OffsetRect(&rc, -rc.left, -rc.top);
    const RECT margins = NonClientMargins();
    if (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
        // The gripper band is the kGripperSpace pixels just before the client area. Example: a
        // horizontal bar with a left border has a left margin of 2 + 9 = 11, so its gripper spans
        // x 2 to 11.
        rc.top = margins.top - kGripperSpace;
        rc.bottom = margins.top;
    } else {
        rc.left = margins.left - kGripperSpace;
        rc.right = margins.left;
    }
    return rc;
}

LRESULT CControlBar::OnNcCalcSize(WPARAM, LPARAM lParam) {
    // Default computes the client rectangle first; only the first rectangle is then shrunk by the
    // margins.
    LRESULT result = Default();
    auto* pRect = reinterpret_cast<RECT*>(lParam);  // the first rectangle in either form
    const RECT margins = NonClientMargins();
    pRect->left += margins.left;
    pRect->top += margins.top;
    pRect->right -= margins.right;
    pRect->bottom -= margins.bottom;
    // Clamping keeps the client area from having a negative size when the window is smaller than
    // its margins.
    if (pRect->right < pRect->left)
        pRect->right = pRect->left;
    if (pRect->bottom < pRect->top)
        pRect->bottom = pRect->top;
    return result;
}

void CControlBar::OnNcPaint() {
    Default();
    HDC hdc = ::GetWindowDC(m_hWnd);
    RECT rc{};
    GetWindowRect(&rc);
    ::OffsetRect(&rc, -rc.left, -rc.top);
    const UINT edges = (m_dwStyle & CBRS_BORDER_LEFT ? BF_LEFT : 0) | (m_dwStyle & CBRS_BORDER_TOP ? BF_TOP : 0) |
                       (m_dwStyle & CBRS_BORDER_RIGHT ? BF_RIGHT : 0) |
                       (m_dwStyle & CBRS_BORDER_BOTTOM ? BF_BOTTOM : 0);
    if (edges)
        ::DrawEdge(hdc, &rc, EDGE_ETCHED, edges);
    RECT gripper = GripperRect();
    if (!::IsRectEmpty(&gripper)) {
        // Two raised lines across the bar, at its leading edge.
        const bool vertical = (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
        for (int i = 0; i < 2; ++i) {
            RECT line = gripper;
            if (vertical) {
                ::InflateRect(&line, -3, 0);
                // Each line is 3 pixels thick and inset 3 from the sides. With i = 0 a line runs 2
                // to 5 pixels into the gripper, with i = 1 it runs 5 to 8.
                line.top += 2 + 3 * i;
                line.bottom = line.top + 3;
            } else {
                ::InflateRect(&line, 0, -3);
                line.left += 2 + 3 * i;
                line.right = line.left + 3;
            }
            ::DrawEdge(hdc, &line, BDR_RAISEDINNER, BF_RECT);
        }
    }
    ::ReleaseDC(m_hWnd, hdc);
}

LRESULT CControlBar::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
    RECT gripper = GripperRect();
    RECT rcWindow{};
    GetWindowRect(&rcWindow);
    // lParam holds screen coordinates, sign-extended through short so negative values survive.
    // They are made window-relative to match GripperRect.
    POINT pt{static_cast<short>(LOWORD(lParam)) - rcWindow.left, static_cast<short>(HIWORD(lParam)) - rcWindow.top};
    // A bar with no dock edges gets an ordinary hit test, even on its gripper.
    if (m_dwDockStyle && ::PtInRect(&gripper, pt))
        return HTCAPTION;  // our own drag, started on WM_NCLBUTTONDOWN
    return DefWindowProc(WM_NCHITTEST, wParam, lParam);
}

LRESULT CControlBar::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
    // Only a caption press on a bar that has a frame starts a drag; DragControlBar runs its own
    // message loop until release.
    if (wParam != HTCAPTION || !m_pDockSite)
        return Default();
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    DragControlBar(this, pt);
    return 0;
}

void CControlBar::OnDestroy() {
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // Cleared so the destructor does not remove the bar from the frame a second time.
    m_pDockSite = nullptr;
    Default();
}
