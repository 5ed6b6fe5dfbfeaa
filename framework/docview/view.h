// CView: a child window that shows the program's data inside a frame.
#pragma once

#include "framework/base/wnd.h"

class CDocument;

class CView : public CWnd {
public:
    ~CView() override;

    // The document the view shows; null for a view made without one.
    CDocument* GetDocument() const { return m_pDocument; }
    // Set by the document as it takes the view on.
    CDocument* m_pDocument = nullptr;

    // Called by the frame once the view and its frame exist, and again
    // whenever the frame starts over with new data.
    virtual void OnInitialUpdate();

    // The view's own handlers first, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI = nullptr) override;

protected:
    const MessageMap* GetMessageMap() const override;
    // The target commands reach after the view: its document.
    virtual CCmdTarget* GetCommandDocument() const;

    // A border asked of a view becomes a sunken client edge.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // Views live on the heap and go with their window.
    void PostNcDestroy() override;

    void OnDestroy();

private:
    // A view going away stops being its frame's active view.
    void LeaveFrame();
    CFrameWnd* m_pFrame = nullptr;  // the frame it was made in
};
