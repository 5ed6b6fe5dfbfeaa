// CFrameWnd's commands: accelerators, routing a command to the active view,
// the frame and the application, and a menu's items brought up to date as
// it opens.
#include "framework/frame/frame_wnd.h"

#include "framework/frame/cmd_ui.h"
#include "framework/frame/control_bar.h"
#include "framework/frame/menu_item_ui.h"
#include "framework/docview/view.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"

namespace {

// Records what an update handler decides about enabling.
class EnableProbe : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}
};

}  // namespace

BOOL CFrameWnd::TranslateFrameAccelerator(MSG* pMsg) {
    return m_hAccelTable && m_hWnd && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    CWinThread* pApp = AfxGetThread();
    return pApp && pApp->OnCmdMsg(nID, nCode, pCmdUI);
}

BOOL CFrameWnd::IsCommandEnabled(UINT nID) {
    EnableProbe probe(nID);
    probe.DoUpdate(this, TRUE);
    return probe.m_bEnabled;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    const bool fromControl = lParam != 0 && !IsCommandSource(reinterpret_cast<HWND>(lParam));
    if (fromControl)
        return CWnd::OnCommand(wParam, lParam);
    if (!IsCommandEnabled(nID))
        return TRUE;  // disabled: taken, and nothing runs
    return OnCmdMsg(nID, CN_COMMAND);
}

BOOL CFrameWnd::IsCommandSource(HWND hWndControl) const {
    return dynamic_cast<CControlBar*>(FromHandlePermanent(hWndControl)) != nullptr;
}

void CFrameWnd::OnInitMenuPopup(HMENU hMenu, UINT, BOOL bSysMenu) {
    Default();
    if (bSysMenu)
        return;
    if (CWinThread* pApp = AfxGetThread())
        pApp->UpdateRecentFileMenu(hMenu);
    CMenuItemUI::UpdateMenu(hMenu, this);
}
