// CFrameWnd's life: creation from resources, its view, the caption,
// activation and closing.
#include "framework/frame/frame_wnd.h"

#include <commctrl.h>
#include <dde.h>

#include <string>

#include "framework/frame/cmd_ui.h"
// The one seam where a floor reaches up: a frame holds the active view and
// its document, and documents and views find their frames, so the frame and
// document/view floors use each other.
#include "framework/docview/document.h"
#include "framework/base/framework_ids.h"
#include "framework/frame/prompt_text.h"
#include "framework/base/runtime_class.h"
#include "framework/docview/view.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"

namespace {

// Takes the text up to the first newline, or all of it when there is none: "a\nb" gives "a".
CString FirstField(const std::string& text) {
    return CString(text.substr(0, text.find('\n')));
}

}  // namespace

const CRuntimeClass CFrameWnd::kRuntimeClass = MakeRuntimeClass<CFrameWnd>("CFrameWnd");

const RECT CFrameWnd::kDefaultRect = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::~CFrameWnd() {
    // The accelerator table loaded in LoadFrame belongs to the frame and is freed with it.
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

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
    // Set before creation, because PreCreateWindow uses it to load the icon.
    m_nIDResource = nIDResource;
    std::string text;
    LoadResourceString(nIDResource, &text);
    m_strTitle = FirstField(text);
    m_hAccelTable = ::LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(nIDResource));

    HMENU hMenu = ::LoadMenuA(hInstance, MAKEINTRESOURCEA(nIDResource));
    // A local copy is passed, since a failed creation deletes this object and m_strTitle with it.
    const CString title = m_strTitle;
    if (!CreateExWithMenu(0, nullptr, title, dwDefaultStyle, kDefaultRect, pParentWnd, hMenu, pContent)) {
        // The object is gone; a window that existed took its menu with it.
        if (hMenu && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // After creation, the caption gains the document title when the styles ask for it.
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // Only when the caller gave no class: a framework class is registered with the resource's
    // icon. If registration yields null, creation stops with FALSE.
    if (!cs.lpszClass) {
        HICON hIcon = m_nIDResource
                          ? ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDResource))
                          : nullptr;
        cs.lpszClass = RegisterFrameworkClass(CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), hIcon);
    }
    // FWS_ADDTOTITLE always brings the prefix form, putting the document title first.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return cs.lpszClass != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct) {
    // If default processing fails, -1 aborts creation before any pane is built.
    if (Default() == -1)
        return -1;
    // The FrameContent given to Create or LoadFrame arrives as the creation parameter.
    auto* pContent = static_cast<FrameContent*>(lpCreateStruct->lpCreateParams);
    return CreatePane(lpCreateStruct, pContent) ? 0 : -1;
}

BOOL CFrameWnd::CreatePane(LPCREATESTRUCTA, FrameContent* pContent) {
    // With neither a view function nor a view class, the frame gets no pane and creation still
    // succeeds.
    if (pContent && (pContent->pfnCreateView || pContent->pNewViewClass))
        return CreateView(pContent, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(FrameContent* pContent, UINT nID) {
    // A view function is used in preference to a view class.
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
    // The new view becomes the frame's active view at once.
    SetActiveView(pView);
    return pView;
}

void CFrameWnd::UpdateViewAndShow(BOOL bMakeVisible) {
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    if (bMakeVisible) {
        CWinThread* pApp = AfxGetThread();
        // The main window takes the thread's show command; any other frame gets SW_SHOW.
        ShowWindow(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    // With no active view yet, the document's first view becomes active.
    if (!m_pViewActive && pDoc && !pDoc->GetViews().empty())
        SetActiveView(pDoc->GetViews().front());
    if (pDoc) {
        // Only views in this frame are initialised; the document may have views in other frames.
        for (CView* pView : pDoc->GetViews()) {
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
    // With -1, a hidden frame takes the thread's show command if it is the main window and SW_SHOW
    // otherwise. A minimised frame is restored, and a visible one gets SW_SHOW.
    if (nCmdShow == -1) {
        CWinThread* pApp = AfxGetThread();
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

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    std::string caption = m_strTitle.Str();
    const DWORD style = GetStyle();
    const CString document = GetDocumentTitle();
    // Example: frame title "App" and document "Doc" give "Doc - App" with the prefix style and
    // "App - Doc" without it.
    if (bAddToTitle && (style & FWS_ADDTOTITLE) && !document.IsEmpty()) {
        caption = (style & FWS_PREFIXTITLE) ? document.Str() + " - " + caption
                                            : caption + " - " + document.Str();
    }
    CString current;
    GetWindowText(current);
    // The text is set only when it differs, so an unchanged caption sends no WM_SETTEXT.
    if (current.Str() != caption)
        SetWindowText(caption.c_str());
}

void CFrameWnd::OnSize(UINT, int, int) {
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND) {
    // Focus passes to the active view only once its window exists.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
}

void CFrameWnd::OnClose() {
    CDocument* pDoc = GetActiveDocument();
    // A frame without a document closes at once.
    if (!pDoc) {
        DestroyWindow();
        return;
    }
    // A false answer from SaveModified leaves both the frame and the document open.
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

void CFrameWnd::PostNcDestroy() {
    CWinThread* pApp = AfxGetThread();
    // Destroying the main window clears the thread's pointer to it and ends the message loop with
    // exit code 0.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The frame deletes itself once its window is gone, so frames must be made on the heap.
    delete this;
}
