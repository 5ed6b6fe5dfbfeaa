/*
 * Builds the main window: on WM_CREATE it adds a flat dockable toolbar loaded from IDR_FRAME and a
 * bottom status bar with a message pane and the Caps, Num and Scroll Lock indicators, then docks
 * the toolbar.
 */
#include "main_frame.h"

#include "framework/frame/control_bar.h"
#include "framework/base/framework_ids.h"
#include "resource.h"

namespace {

const UINT indicators[] = {
    ID_SEPARATOR,  // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

const CRuntimeClass CMainFrame::kRuntimeClass = MakeRuntimeClass<CMainFrame>("CMainFrame");

const MessageMap* CMainFrame::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_CREATE, &CMainFrame::OnCreate>(),
    };
    // Built once, on the first call, with CFrameWnd's map behind the single WM_CREATE entry.
    static const MessageMap map = MakeMessageMap(CFrameWnd::GetMessageMap(), entries);
    return &map;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct) {
    // Returning -1 from WM_CREATE makes window creation fail, so the first failing step ends it
    // and skips the rest.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS |
                                   CBRS_SIZE_DYNAMIC,
                               RECT{0, 0, 0, 0}, AFX_IDW_TOOLBAR))
        return -1;
    if (!m_wndToolBar.LoadToolBar(IDR_FRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_wndStatusBar.SetIndicators(indicators, sizeof indicators / sizeof indicators[0]))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    // The base fills cs first; the style is then assigned outright, dropping whatever bits the
    // base set.
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Fixed size: no sizing border, no minimise or maximise box.
    cs.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | FWS_ADDTOTITLE;
    return TRUE;
}
