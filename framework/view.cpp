/*
 * Hooks a view into its frame's life. A border becomes a client edge, the initial update repaints
 * the view, and on destruction the view clears itself as the frame's active view before deleting
 * itself.
 */
#include "view.h"

#include "frame_wnd.h"

void CView::OnInitialUpdate() {
    Invalidate();
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (cs.style & WS_BORDER) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CWnd::PreCreateWindow(cs);
}

void CView::PostNcDestroy() {
    delete this;
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        CFrameWnd* pFrame = GetParentFrame();
        // Only a view that is itself active clears the frame's pointer.
        if (pFrame && pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
