/*
 * CStatusBar keeps its panes' ids, texts and widths and only tells the status control about them.
 * SetIndicators loads and measures each indicator string; UpdateParts gives pane 0 the width the
 * fixed indicators leave and resends each stored text. Idle updates reach OnUpdateCmdUI, which
 * routes each indicator through PaneUI so a handler's Enable shows or clears its text.
 */
#include "framework/frame/status_bar.h"

#include <algorithm>
#include <numeric>

#include "framework/frame/cmd_ui.h"
#include "framework/frame/frame_wnd.h"
#include "framework/frame/prompt_text.h"

namespace {

// Example: an indicator text 30 pixels wide gets a pane 36 wide.
constexpr int kPaneMargin = 6;   // room around an indicator text, borders included
constexpr int kHeightMargin = 8;  // room above and below a line of text

// One indicator pane: enabled shows its text, disabled shows nothing.
class PaneUI : public CCmdUI {
public:
    PaneUI(CStatusBar* pBar, int nIndex, const std::string& indicator)
        : CCmdUI(pBar->GetItemID(nIndex)), m_pBar(pBar), m_nIndex(nIndex), m_indicator(indicator) {}
    // Enable shows the indicator's loaded string; OnUpdateKeyIndicator enables it while the key is
    // toggled on, so the text comes and goes with the key.
    void Enable(BOOL bOn) override { SetText(bOn ? m_indicator.c_str() : ""); }
    void SetCheck(int) override {}
    void SetText(LPCSTR lpszText) override {
        // Only a changed text is sent, so an idle pass that changes nothing sends nothing.
        if (m_pBar->GetPaneText(m_nIndex) != lpszText)
            m_pBar->SetPaneText(m_nIndex, lpszText);
    }

private:
    CStatusBar* m_pBar;
    int m_nIndex;
    std::string m_indicator;
};

}  // namespace

const MessageMap* CStatusBar::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_SIZE, &CStatusBar::OnSize>(),
    };
    static const MessageMap map = MakeMessageMap(CControlBar::GetMessageMap(), entries);
    return &map;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Only WS_CHILD and WS_VISIBLE reach the window; the CCS flags leave placing the control to
    // the frame's RecalcLayout.
    DWORD windowStyle = (dwStyle & (WS_CHILD | WS_VISIBLE)) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    // A size grip is added only when the parent can be resized.
    if (pParentWnd && (pParentWnd->GetStyle() & WS_THICKFRAME))
        windowStyle |= SBARS_SIZEGRIP;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, RECT{0, 0, 0, 0}, pParentWnd, nID))
        return FALSE;
    JoinFrame(pParentWnd, dwStyle);
    return TRUE;
}

// Panes are built in a local vector, so a missing indicator string returns FALSE with the old
// panes intact; separator panes get width 0 and no string.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    std::vector<Pane> panes;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray[i], std::string(), std::string(), 0};
        if (pane.id != ID_SEPARATOR) {
            if (!LoadResourceString(pane.id, &pane.indicator))
                return FALSE;
            pane.width = TextWidth(pane.indicator) + kPaneMargin;
        }
        panes.push_back(pane);
    }
    m_panes = panes;
    UpdateParts();
    // The message pane starts with the idle text, as the frame shows it
    // whenever no prompt stands there.
    if (m_pDockSite && !m_panes.empty()) {
        std::string idle;
        LoadResourceString(AFX_IDS_IDLEMESSAGE, &idle);
        SetPaneText(0, idle.c_str());
    }
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    // An index out of range gives 0.
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText) {
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.text = lpszNewText ? lpszNewText : "";
    // Separator panes, such as the message pane, are drawn without a border.
    const WPARAM look = pane.id == ID_SEPARATOR ? SBT_NOBORDERS : 0;
    return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex) | look,
                       reinterpret_cast<LPARAM>(pane.text.c_str())) != 0;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return CString(m_panes[static_cast<size_t>(nIndex)].text);
}

int CStatusBar::GetPaneWidth(int nIndex) const {
    RECT rc{};
    // The width is read from the control, so pane 0's stretched width is what comes back.
    SendMessage(SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
    return rc.right - rc.left;
}

// Runs measure with a device context that has the bar's font selected.
template <class Measure>
int CStatusBar::WithBarFont(Measure measure) const {
    // The control's font is used, or the default GUI font if it has none; the DC is restored and
    // released before returning.
    HDC hdc = ::GetDC(m_hWnd);
    auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ hOld = ::SelectObject(hdc, hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    const int result = measure(hdc);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    return result;
}

int CStatusBar::TextWidth(const std::string& text) const {
    return WithBarFont([&text](HDC hdc) {
        SIZE size{0, 0};
        ::GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    });
}

void CStatusBar::UpdateParts() {
    if (m_panes.empty())
        return;
    RECT rc{};
    GetClientRect(&rc);
    // Example: a client 600 wide and indicators 36 and 40 wide: fixed is 76 and the right edges
    // are 524, 560 and 600.
    const int fixed = std::accumulate(m_panes.begin() + 1, m_panes.end(), 0,
                                      [](int sum, const Pane& pane) { return sum + pane.width; });
    std::vector<int> rightEdges;
    // The clamp keeps pane 0's edge at 0 or more when the bar is narrower than the indicators.
    int right = std::max<int>(rc.right - fixed, 0);
    rightEdges.push_back(right);
    for (size_t i = 1; i < m_panes.size(); ++i) {
        right += m_panes[i].width;
        rightEdges.push_back(right);
    }
    SendMessage(SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
    // Every pane's stored text is sent again once the parts are set.
    for (size_t i = 0; i < m_panes.size(); ++i)
        SetPaneText(static_cast<int>(i), m_panes[i].text.c_str());
}

SIZE CStatusBar::CalcBarSize(BarLayout, int nWidth) {
    // The height is one line of the bar's font plus kHeightMargin and the non-client margins; the
    // width is whatever the caller passes.
    const int textHeight = WithBarFont([](HDC hdc) {
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(hdc, &metrics);
        return static_cast<int>(metrics.tmHeight);
    });
    const RECT margins = NonClientMargins();
    return SIZE{nWidth, textHeight + kHeightMargin + margins.top + margins.bottom};
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        // Separator panes are skipped, so the message pane's text never changes here.
        if (pane.id == ID_SEPARATOR)
            continue;
        PaneUI ui(this, i, pane.indicator);
        // A pane nobody updates keeps its text.
        ui.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::OnSize(UINT, int, int) {
    // The control takes the size first; UpdateParts then reads the new client width.
    Default();
    UpdateParts();
}
