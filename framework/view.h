// CView: a child window that shows the program's data inside a frame.
#pragma once

#include "wnd.h"

class CView : public CWnd {
public:
    // Called by the frame once the view and its frame exist, and again
    // whenever the frame starts over with new data.
    virtual void OnInitialUpdate();

protected:
    // A border asked of a view becomes a sunken client edge.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // A view going away stops being its frame's active view.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Views live on the heap and go with their window.
    void PostNcDestroy() override;
};
