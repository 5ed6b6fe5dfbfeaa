/*
 * Implements the main frame window. LoadFrame takes the title, menu, accelerators and icon from
 * one resource id, and OnCreate builds the view named by FrameContent. RecalcLayout gives the
 * client area to the frame's own bars first, then the four edge dock bars, and the view gets what
 * is left. Commands are checked against their update handlers, then routed to the view, the frame
 * and the app in that order. Control bars kept in m_controlBars can dock at edges or float in mini
 * frames. Menu selections and toolbar hovers set the status bar's message pane, and PostNcDestroy
 * deletes the object.
 */
#include "frame_wnd.h"

#include <dde.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmd_ui.h"
#include "control_bar.h"
#include "dock_bar.h"
#include "document.h"
#include "framework_ids.h"
#include "menu_item_ui.h"
#include "mini_dock_frame_wnd.h"
#include "prompt_text.h"
#include "runtime_class.h"
#include "status_bar.h"
#include "view.h"
#include "win_app.h"

namespace {

// Records what an update handler decides about enabling.
class EnableProbe : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    // Starts enabled, so a command whose handlers never call Enable counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}
};

// Everything before the first newline, or the whole text if there is none. For "App\nDoc" it is
// "App".
CString FirstField(const std::string& text) {
    return CString(text.substr(0, text.find('\n')));
}

// The index order matches the m_pDockBars slots and the ids IDW_DOCKBAR_TOP + i. EnableDocking,
// DockBarFor, DockControlBar and DockEdgeAt rely on it.
constexpr DWORD kEdges[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
constexpr int kDockBand = 32;  // how near an edge a dropped bar docks there
constexpr int kOneRow = 0x7FFF;  // a floating width that keeps a bar in one row

// The key whose toggle state an indicator shows.
int IndicatorKey(UINT nID) {
    switch (nID) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    // Any other id gives 0, which OnUpdateKeyIndicator shows as disabled.
    default: return 0;
    }
}

}  // namespace

const CRuntimeClass CFrameWnd::kRuntimeClass = MakeRuntimeClass<CFrameWnd>("CFrameWnd");

const RECT CFrameWnd::kDefaultRect = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::~CFrameWnd() {
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// The notify entries cover ids 0 to 0xFFFF, so tooltip text requests from any bar reach the frame.
// Unhandled messages fall through to CWnd's map.
const MessageMap* CFrameWnd::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_CREATE, &CFrameWnd::OnCreate>(),
        MessageEntry<WM_SIZE, &CFrameWnd::OnSize>(),
        MessageEntry<WM_SETFOCUS, &CFrameWnd::OnSetFocus>(),
        MessageEntry<WM_CLOSE, &CFrameWnd::OnClose>(),
        MessageEntry<WM_DESTROY, &CFrameWnd::OnDestroy>(),
        MessageEntry<WM_INITMENUPOPUP, &CFrameWnd::OnInitMenuPopup>(),
        MessageEntry<WM_DROPFILES, &CFrameWnd::OnDropFiles>(),
        MessageEntry<WM_DDE_INITIATE, &CFrameWnd::OnDdeInitiate>(),
        MessageEntry<WM_DDE_EXECUTE, &CFrameWnd::OnDdeExecute>(),
        MessageEntry<WM_DDE_TERMINATE, &CFrameWnd::OnDdeTerminate>(),
        MessageEntry<WM_MENUSELECT, &CFrameWnd::OnMenuSelect>(),
        MessageEntry<WM_EXITMENULOOP, &CFrameWnd::OnExitMenuLoop>(),
        NotifyEntry<&CFrameWnd::OnToolTipTextA>(TTN_GETDISPINFOA, 0, 0xFFFF),
        NotifyEntry<&CFrameWnd::OnToolTipTextW>(TTN_GETDISPINFOW, 0, 0xFFFF),
        CommandRangeEntry<&CFrameWnd::OnBarCheck>(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR),
        UpdateEntry<&CFrameWnd::OnUpdateControlBarMenu>(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR),
        UpdateEntry<&CFrameWnd::OnUpdateKeyIndicator>(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, FrameContent* pContent) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, pContent);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          FrameContent* pContent) {
    HINSTANCE hInstance = AfxGetResourceHandle();
    // Set before CreateEx, because PreCreateWindow reads it to load the class icon.
    m_nIDResource = nIDResource;
    std::string text;
    LoadResourceString(nIDResource, &text);
    m_strTitle = FirstField(text);
    m_hAccelTable = ::LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(nIDResource));

    HMENU hMenu = ::LoadMenuA(hInstance, MAKEINTRESOURCEA(nIDResource));
    const CString title = m_strTitle;
    // CreateEx takes the menu where a child window takes its id.
    const UINT menuAsId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hMenu));
    // On success the menu belongs to the window and goes with it.
    if (!CreateEx(0, nullptr, title, dwDefaultStyle, kDefaultRect, pParentWnd, menuAsId, pContent)) {
        // The object is gone; a window that existed took its menu with it.
        if (hMenu && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // Adds the active document's name to the caption set from the resource string.
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // A caller-given class is kept. Otherwise a class is registered with this resource's icon, or
    // none when m_nIDResource is 0.
    if (!cs.lpszClass) {
        HICON hIcon = m_nIDResource
                          ? ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDResource))
                          : nullptr;
        // A system colour index plus one is how a class brush names a system colour.
        cs.lpszClass = RegisterFrameworkClass(CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), hIcon);
    }
    // FWS_ADDTOTITLE implies FWS_PREFIXTITLE, so the document name comes before the frame title.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    // A null class makes creation fail.
    return cs.lpszClass != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct) {
    // The default handler runs first so the window exists before the view is made as its child.
    // Returning -1 aborts CreateWindow.
    if (Default() == -1)
        return -1;
    // This is the pContent passed through CreateEx, or null when there is none.
    auto* pContent = static_cast<FrameContent*>(lpCreateStruct->lpCreateParams);
    return CreatePane(lpCreateStruct, pContent) ? 0 : -1;
}

BOOL CFrameWnd::CreatePane(LPCREATESTRUCTA, FrameContent* pContent) {
    // Without content or a way to make a view, the frame has no pane and creation still succeeds.
    if (pContent && (pContent->pfnCreateView || pContent->pNewViewClass))
        return CreateView(pContent, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(FrameContent* pContent, UINT nID) {
    // A factory function takes precedence over a runtime class.
    CView* pView = pContent->pfnCreateView
                       ? pContent->pfnCreateView()
                       : static_cast<CView*>(pContent->pNewViewClass->CreateObject());
    if (!pView)
        return nullptr;
    // Bound before its window exists, so the view's creation can reach it.
    if (pContent->pCurrentDoc)
        pContent->pCurrentDoc->AddView(pView);
    // A view whose window could not be made has deleted itself; either way
    // it is not touched again here.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 0, 0}, this, nID,
                       pContent))
        return nullptr;
    // The new view becomes active, so OnCmdMsg and OnSetFocus reach it.
    SetActiveView(pView);
    return pView;
}

// Bars parented to the frame take outer rows first. Then each dock bar, in top, bottom, left,
// right order, takes a strip of what is left, so left and right strips span only the remaining
// height. For an 800x600 client with a 20-high bottom status bar and a 30-high top dock, the top
// dock gets y 0 to 30, the status bar gets y 580 to 600, and a left dock is 550 high.
void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd)
        return;
    RECT rc{};
    GetClientRect(&rc);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // Bars of the frame itself (the status bar) take the outer rows.
    for (CControlBar* pBar : m_controlBars) {
        // Docked and floating bars have a dock bar or a mini frame as parent and are placed there,
        // not here.
        if (::GetParent(pBar->m_hWnd) != m_hWnd || !(pBar->GetStyle() & WS_VISIBLE))
            continue;
        const int width = rc.right - rc.left;
        const SIZE size = pBar->CalcBarSize(BarLayout::Horizontal, width);
        if (pBar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
            rc.bottom -= size.cy;
            pBar->SetWindowPos(nullptr, rc.left, rc.bottom, width, size.cy, flags);
        } else {
            pBar->SetWindowPos(nullptr, rc.left, rc.top, width, size.cy, flags);
            rc.top += size.cy;
        }
    }
    for (CDockBar* pDockBar : m_pDockBars) {
        if (!pDockBar)
            continue;
        const int width = rc.right - rc.left;
        const int height = rc.bottom - rc.top;
        // Thickness depends on the length along the edge: width for a horizontal dock bar, height
        // for a vertical one.
        const int thickness = pDockBar->CalcThickness(pDockBar->IsHorizontal() ? width : height);
        switch (pDockBar->GetAlignment()) {
        case CBRS_ALIGN_TOP:
            pDockBar->SetWindowPos(nullptr, rc.left, rc.top, width, thickness, flags);
            rc.top += thickness;
            break;
        case CBRS_ALIGN_BOTTOM:
            rc.bottom -= thickness;
            pDockBar->SetWindowPos(nullptr, rc.left, rc.bottom, width, thickness, flags);
            break;
        case CBRS_ALIGN_LEFT:
            pDockBar->SetWindowPos(nullptr, rc.left, rc.top, thickness, height, flags);
            rc.left += thickness;
            break;
        default:
            rc.right -= thickness;
            pDockBar->SetWindowPos(nullptr, rc.right, rc.top, thickness, height, flags);
            break;
        }
        // The dock bar places its own bars once its own rectangle is known.
        pDockBar->LayoutBars();
    }
    // The view is found by AFX_IDW_PANE_FIRST. Its size is clamped at 0 when the bars take more
    // than the client area.
    if (HWND hWndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        ::MoveWindow(hWndView, rc.left, rc.top, std::max<LONG>(rc.right - rc.left, 0),
                     std::max<LONG>(rc.bottom - rc.top, 0), TRUE);
    }
}

void CFrameWnd::UpdateViewAndShow(BOOL bMakeVisible) {
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
        // Only the main window uses the show command the app was started with.
        ShowWindow(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    // Without an active view, the document's first view becomes active.
    if (!m_pViewActive && pDoc && !pDoc->GetViews().empty())
        SetActiveView(pDoc->GetViews().front());
    if (pDoc) {
        for (CView* pView : pDoc->GetViews()) {
            // Only views in this frame are initialised. A document can have views in other frames.
            if (pView->GetParentFrame() == this)
                pView->OnInitialUpdate();
        }
    } else if (m_pViewActive) {
        m_pViewActive->OnInitialUpdate();
    }
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // For -1, a hidden frame uses the app's show command if it is the main window, a minimised one
    // is restored, and any other is shown.
    if (nCmdShow == -1) {
        CWinApp* pApp = AfxGetApp();
        if (!::IsWindowVisible(m_hWnd))
            nCmdShow = pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW;
        else if (::IsIconic(m_hWnd))
            nCmdShow = SW_RESTORE;
        else
            nCmdShow = SW_SHOW;
    }
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE) {
        ::BringWindowToTop(m_hWnd);
        UpdateWindow();
    }
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

CString CFrameWnd::GetDocumentTitle() const {
    CDocument* pDoc = GetActiveDocument();
    return pDoc ? pDoc->GetTitle() : CString();
}

BOOL CFrameWnd::TranslateFrameAccelerator(MSG* pMsg) {
    // FALSE without a table or window, so the message is dispatched as usual.
    return m_hAccelTable && m_hWnd && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

void CFrameWnd::OnIdleUpdate() {
    OnUpdateFrameTitle(TRUE);
    // Only shown bars refresh their items, each against this frame's handlers.
    for (CControlBar* pBar : m_controlBars) {
        if (pBar->IsBarShown())
            pBar->OnUpdateCmdUI(this, TRUE);
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    std::string caption = m_strTitle.Str();
    const DWORD style = GetStyle();
    const CString document = GetDocumentTitle();
    // For title "App" and document "a.txt", prefix style gives "a.txt - App" and the other order
    // gives "App - a.txt". An empty document name leaves "App".
    if (bAddToTitle && (style & FWS_ADDTOTITLE) && !document.IsEmpty()) {
        caption = (style & FWS_PREFIXTITLE) ? document.Str() + " - " + caption
                                            : caption + " - " + document.Str();
    }
    CString current;
    GetWindowText(current);
    // Runs every idle pass, so the caption is only set when it differs.
    if (current.Str() != caption)
        SetWindowText(caption.c_str());
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    // The first of view, frame and app to handle the command wins.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pCmdUI);
}

BOOL CFrameWnd::IsCommandEnabled(UINT nID) {
    EnableProbe probe(nID);
    probe.DoUpdate(this, TRUE);
    return probe.m_bEnabled;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    // lParam 0 means a menu or accelerator. Those and clicks from control bars pass the enabled
    // check. Notifications from other controls go straight to CWnd.
    const bool fromControl = lParam != 0 && !IsCommandSource(reinterpret_cast<HWND>(lParam));
    if (fromControl)
        return CWnd::OnCommand(wParam, lParam);
    if (!IsCommandEnabled(nID))
        return TRUE;  // disabled: taken, and nothing runs
    return OnCmdMsg(nID, CN_COMMAND);
}

BOOL CFrameWnd::IsCommandSource(HWND hWndControl) const {
    // Only windows with a permanent wrapper object can match.
    return dynamic_cast<CControlBar*>(FromHandlePermanent(hWndControl)) != nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
    // A bar added twice is listed once.
    if (std::find(m_controlBars.begin(), m_controlBars.end(), pBar) == m_controlBars.end())
        m_controlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), pBar), m_controlBars.end());
    // The bar is also taken off any dock bar, so layout no longer places it.
    if (pBar->m_pDockBar)
        pBar->m_pDockBar->RemoveBar(pBar);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    for (CControlBar* pBar : m_controlBars) {
        // The first bar whose control id equals nID. OnBarCheck and OnUpdateControlBarMenu look up
        // bars by their menu command id this way.
        if (pBar->m_hWnd && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    for (int i = 0; i < 4; ++i) {
        // Edges already docked keep their dock bar, so repeated calls only add new edges.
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

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID) {
    // A dock bar id picks its edge directly. Otherwise the first edge, in kEdges order, that both
    // the bar's alignment and its dock style allow and that has a dock bar wins. If none
    // qualifies, nothing changes.
    if (nDockBarID >= IDW_DOCKBAR_TOP && nDockBarID <= IDW_DOCKBAR_RIGHT) {
        DockControlBarAt(pBar, kEdges[nDockBarID - IDW_DOCKBAR_TOP]);
        return;
    }
    // A bar aligned CBRS_ALIGN_TOP with dock style CBRS_ALIGN_ANY docks at the top.
    const DWORD wanted = pBar->GetBarStyle() & pBar->GetDockStyle();
    for (DWORD edge : kEdges) {
        if ((wanted & edge) && DockBarFor(edge)) {
            DockControlBarAt(pBar, edge);
            return;
        }
    }
}

void CFrameWnd::DockControlBarAt(CControlBar* pBar, DWORD dwEdge) {
    CDockBar* pDockBar = DockBarFor(dwEdge);
    if (!pDockBar)
        return;
    pDockBar->AddBar(pBar);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, POINT ptScreen) {
    // A floating bar's parent is its mini frame, so the mini frame is the window moved.
    if (pBar->IsFloating()) {
        ::SetWindowPos(::GetParent(pBar->m_hWnd), nullptr, ptScreen.x, ptScreen.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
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
    // kOneRow is wide enough to lay the bar out in a single row.
    pMiniFrame->FitToBar(kOneRow);
    if (pBar->GetStyle() & WS_VISIBLE)
        pMiniFrame->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

DWORD CFrameWnd::DockEdgeAt(CControlBar* pBar, POINT ptScreen) const {
    RECT rc{};
    GetClientRect(&rc);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    RECT reach = rc;
    ::InflateRect(&reach, kDockBand, kDockBand);
    // Points more than kDockBand pixels outside the client area never dock. A result of 0 means
    // float.
    if (!::PtInRect(&reach, ptScreen))
        return 0;
    // Distances are absolute, so points just outside an edge count as near it. With the client top
    // at y 100, a point at y 110 and 500 from every side docks at the top if allowed.
    const int distances[4] = {std::abs(ptScreen.y - rc.top), std::abs(rc.bottom - ptScreen.y),
                              std::abs(ptScreen.x - rc.left), std::abs(rc.right - ptScreen.x)};
    DWORD best = 0;
    int bestDistance = kDockBand;
    for (int i = 0; i < 4; ++i) {
        if ((pBar->GetDockStyle() & kEdges[i]) && m_pDockBars[i] && distances[i] < bestDistance) {
            best = kEdges[i];
            bestDistance = distances[i];
        }
    }
    return best;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
    if (pBar->IsFloating())
        ::ShowWindow(::GetParent(pBar->m_hWnd), bShow ? SW_SHOWNA : SW_HIDE);
    if (bShow || !pBar->IsFloating())
        pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    // Only a frame child with id AFX_IDW_STATUS_BAR that has a permanent CStatusBar object counts.
    // Pane 0 is its message pane, and without one nothing happens.
    if (auto* pStatusBar = dynamic_cast<CStatusBar*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))))
        pStatusBar->SetPaneText(0, lpszText);
}

void CFrameWnd::SetIdleMessage() {
    std::string text;
    LoadResourceString(AFX_IDS_IDLEMESSAGE, &text);
    SetMessageText(text.c_str());
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu) {
    // Flags 0xFFFF with no menu is the system's signal that the menu closed.
    if (nFlags == 0xFFFF && !hMenu) {
        SetIdleMessage();  // the menu has closed
        return;
    }
    // Popups and separators have no command, so the pane is blanked.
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
    UINT_PTR nID = pNMHDR->idFrom;
    // With TTF_IDISHWND, idFrom holds a window handle, and its control id is the command.
    if (pInfo->uFlags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    // Kept in a member because the control reads lpszText after the handler returns. A null hinst
    // and empty szText make it use that pointer.
    m_toolTipText = LoadToolTipText(static_cast<UINT>(nID));
    pInfo->hinst = nullptr;
    pInfo->szText[0] = '\0';
    pInfo->lpszText = m_toolTipText.data();
    *pResult = 0;
}

void CFrameWnd::OnToolTipTextW(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    if (pInfo->uFlags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    const std::string text = LoadToolTipText(static_cast<UINT>(nID));
    // With length -1 the first call returns the needed size including the terminator. The second
    // call fills the buffer.
    m_toolTipTextW.assign(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, m_toolTipTextW.data(), static_cast<int>(m_toolTipTextW.size()));
    pInfo->hinst = nullptr;
    pInfo->szText[0] = L'\0';
    pInfo->lpszText = m_toolTipTextW.data();
    *pResult = 0;
}

void CFrameWnd::OnBarCheck(UINT nID) {
    if (CControlBar* pBar = GetControlBar(nID))
        ShowControlBar(pBar, !pBar->IsBarShown());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    // The item is disabled when no such bar exists and checked while the bar is shown.
    pCmdUI->SetCheck(pBar && pBar->IsBarShown() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    const int key = IndicatorKey(pCmdUI->m_nID);
    // The low bit of GetKeyState is the key's toggle state.
    pCmdUI->Enable(key && (::GetKeyState(key) & 1));
}

void CFrameWnd::OnSize(UINT, int, int) {
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND) {
    // Focus moves on to the active view so keyboard input reaches it.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
}

void CFrameWnd::OnClose() {
    CDocument* pDoc = GetActiveDocument();
    if (!pDoc) {
        DestroyWindow();
        return;
    }
    // When SaveModified returns FALSE, the frame stays open.
    if (!pDoc->SaveModified())
        return;
    // Closing the document destroys its frames, this one with them.
    ShowWindow(SW_HIDE);
    pDoc->OnCloseDocument();
}

void CFrameWnd::OnDestroy() {
    // The dock bars go with their windows, right after this.
    for (CDockBar*& pDockBar : m_pDockBars)
        pDockBar = nullptr;
    Default();
}

void CFrameWnd::OnInitMenuPopup(HMENU hMenu, UINT, BOOL bSysMenu) {
    // The default handler runs first, then the recent-file list and item states are filled in.
    // System menus are left alone.
    Default();
    if (bSysMenu)
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->UpdateRecentFileMenu(hMenu);
    CMenuItemUI::UpdateMenu(hMenu, this);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    ::SetForegroundWindow(m_hWnd);
    ActivateFrame();
    std::vector<CString> paths;
    // The index 0xFFFFFFFF asks for the number of dropped files.
    const UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        if (::DragQueryFileA(hDropInfo, i, path, MAX_PATH))
            paths.emplace_back(path);
    }
    ::DragFinish(hDropInfo);
    CWinApp* pApp = AfxGetApp();
    for (const CString& path : paths) {
        if (pApp)
            pApp->OpenDocumentFile(path);
    }
}

LRESULT CFrameWnd::OnDdeInitiate(WPARAM wParam, LPARAM lParam) {
    CWinApp* pApp = AfxGetApp();
    // Only the main window answers an initiate, and only while the app's DDE open server is
    // enabled. Execute and terminate are forwarded from any frame.
    if (pApp && pApp->m_pMainWnd == this && pApp->GetDdeOpenServer().IsEnabled())
        pApp->GetDdeOpenServer().OnMessage(m_hWnd, WM_DDE_INITIATE, wParam, lParam);
    return 0;
}

LRESULT CFrameWnd::OnDdeExecute(WPARAM wParam, LPARAM lParam) {
    if (CWinApp* pApp = AfxGetApp())
        pApp->GetDdeOpenServer().OnMessage(m_hWnd, WM_DDE_EXECUTE, wParam, lParam);
    return 0;
}

LRESULT CFrameWnd::OnDdeTerminate(WPARAM wParam, LPARAM lParam) {
    if (CWinApp* pApp = AfxGetApp())
        pApp->GetDdeOpenServer().OnMessage(m_hWnd, WM_DDE_TERMINATE, wParam, lParam);
    return 0;
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* pApp = AfxGetApp();
    // Destroying the main window clears the app's pointer and ends the message loop.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The object deletes itself after its last message, so frames must be heap objects and no
    // pointer to them may be used after destruction.
    delete this;
}
