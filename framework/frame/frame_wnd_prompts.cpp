// CFrameWnd's prompts and indicators: the status bar's text while a menu is
// open, tool tips for its bars, key indicators, and the idle update of them.
#include "framework/frame/frame_wnd.h"

#include <commctrl.h>

#include <string>

#include "framework/base/ansi_text.h"
#include "framework/frame/cmd_ui.h"
#include "framework/frame/control_bar.h"
#include "framework/base/framework_ids.h"
#include "framework/frame/prompt_text.h"
#include "framework/frame/status_bar.h"

namespace {

// The key whose toggle state an indicator shows.
int IndicatorKey(UINT nID) {
    switch (nID) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default: return 0;
    }
}

// The command a tool tip asks about; a tool named by its window has it as
// that window's id.
UINT ToolTipCommand(const NMHDR* pNMHDR, UINT uFlags) {
    UINT_PTR nID = pNMHDR->idFrom;
    if (uFlags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    return static_cast<UINT>(nID);
}

}  // namespace

void CFrameWnd::OnIdleUpdate() {
    OnUpdateFrameTitle(TRUE);
    for (CControlBar* pBar : m_controlBars) {
        if (pBar->IsBarShown())
            pBar->OnUpdateCmdUI(this, TRUE);
    }
}

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    if (auto* pStatusBar = dynamic_cast<CStatusBar*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))))
        pStatusBar->SetPaneText(0, lpszText);
}

void CFrameWnd::SetIdleMessage() {
    std::string text;
    LoadResourceString(AFX_IDS_IDLEMESSAGE, &text);
    SetMessageText(text.c_str());
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu) {
    if (nFlags == 0xFFFF && !hMenu) {
        SetIdleMessage();  // the menu has closed
        return;
    }
    if (nFlags & (MF_POPUP | MF_SEPARATOR)) {
        SetMessageText("");
        return;
    }
    // The low four bits of a window-menu command are the system's own.
    const UINT nID = (nFlags & MF_SYSMENU) ? (nItemID & 0xFFF0) : nItemID;
    SetMessageText(LoadStatusPrompt(nID).c_str());
}

void CFrameWnd::OnExitMenuLoop() {
    SetIdleMessage();
}

void CFrameWnd::OnToolTipTextA(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    m_toolTipText = LoadToolTipText(ToolTipCommand(pNMHDR, pInfo->uFlags));
    pInfo->hinst = nullptr;
    pInfo->szText[0] = '\0';
    pInfo->lpszText = m_toolTipText.data();
    *pResult = 0;
}

void CFrameWnd::OnToolTipTextW(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    m_toolTipTextW = WideFromAnsi(LoadToolTipText(ToolTipCommand(pNMHDR, pInfo->uFlags)));
    pInfo->hinst = nullptr;
    pInfo->szText[0] = L'\0';
    pInfo->lpszText = m_toolTipTextW.data();
    *pResult = 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    const int key = IndicatorKey(pCmdUI->m_nID);
    pCmdUI->Enable(key && (::GetKeyState(key) & 1));
}
