#include "frame_wnd.h"

#include "framework_ids.h"
#include "view.h"
#include "win_app.h"

const RECT CFrameWnd::kDefaultRect = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

const MessageMap* CFrameWnd::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        {WM_SIZE, 0, 0, &CFrameWnd::OnSize},
        {WM_SETFOCUS, 0, 0, &CFrameWnd::OnSetFocus},
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, FrameContent* pContent) {
    if (!lpszClassName)
        lpszClassName = RegisterFrameworkClass(CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, pContent);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        if (DefWindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam));
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct) {
    auto* pContent = static_cast<FrameContent*>(lpCreateStruct->lpCreateParams);
    return CreatePane(lpCreateStruct, pContent) ? 0 : -1;
}

BOOL CFrameWnd::CreatePane(LPCREATESTRUCTA, FrameContent* pContent) {
    if (pContent && pContent->pView)
        return CreateView(pContent, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(FrameContent* pContent, UINT nID) {
    CView* pView = pContent->pView;
    // A view whose window could not be made has deleted itself if its window
    // ever existed; either way it is not touched again here.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 0, 0},
                       this, nID, pContent))
        return nullptr;
    SetActiveView(pView);
    return pView;
}

void CFrameWnd::RecalcLayout(BOOL) {
    HWND hWndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (!hWndView)
        return;
    RECT rc{};
    GetClientRect(&rc);
    ::MoveWindow(hWndView, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void CFrameWnd::UpdateViewAndShow(BOOL bMakeVisible) {
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
        ShowWindow(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW);
        UpdateWindow();
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    return m_pViewActive && m_pViewActive->PreTranslateMessage(pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode);
}

void CFrameWnd::OnSize() {
    RecalcLayout();
}

void CFrameWnd::OnSetFocus() {
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    delete this;
}
