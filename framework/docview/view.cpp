/*
 * Ties a view to its frame and its document. Commands the view's window leaves unhandled go on to
 * the document. The frame is taken from the parent window at creation. Whether its window is
 * destroyed or its object deleted first, the view stops being the frame's active view, and only
 * then does it leave its document.
 */
#include "framework/docview/view.h"

#include "framework/docview/document.h"
#include "framework/frame/frame_wnd.h"

CView::~CView() {
    // Run here too for a view deleted without WM_DESTROY; a second call does nothing, since
    // LeaveFrame nulls m_pFrame.
    LeaveFrame();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CCmdTarget* CView::GetCommandDocument() const {
    return m_pDocument;
}

const MessageMap* CView::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_DESTROY, &CView::OnDestroy>(),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

void CView::OnInitialUpdate() {
    Invalidate();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    CCmdTarget* pDocument = GetCommandDocument();
    return pDocument && pDocument->OnCmdMsg(nID, nCode, pCmdUI);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (cs.style & WS_BORDER) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    // Only a parent already bound to a CFrameWnd object counts; any other parent leaves m_pFrame
    // null, and LeaveFrame then does nothing.
    m_pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(cs.hwndParent));
    return CWnd::PreCreateWindow(cs);
}

void CView::PostNcDestroy() {
    delete this;
}

void CView::OnDestroy() {
    LeaveFrame();
    Default();
}

void CView::LeaveFrame() {
    // The view's window is the frame's child, so the frame is still there
    // whenever the view goes, with or before its window.
    if (m_pFrame && m_pFrame->GetActiveView() == this)
        m_pFrame->SetActiveView(nullptr);
    m_pFrame = nullptr;
}
