// CScrollView: a view over a logical area of a fixed size that scrolls
// wherever the window is smaller than that area.
#pragma once

#include "framework/docview/view.h"

class CScrollView : public CView {
public:
    // The size of the area in pixels.
    void SetScrollSizes(SIZE sizeTotal);
    SIZE GetTotalSize() const { return m_totalSize; }
    // The client size the view has with no scroll bars shown.
    SIZE GetClientSizeWithoutBars() const;

    // Resizes the parent frame so that the view shows the whole area; with
    // bShrinkOnly, only the dimensions in which the view is larger shrink.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

protected:
    const MessageMap* GetMessageMap() const override;
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);

private:
    void UpdateBars();
    void OnScroll(int nBar, UINT nCode);
    void ScrollTo(POINT position);

    SIZE m_totalSize{0, 0};
    POINT m_scrollPos{0, 0};
    bool m_bUpdatingBars = false;  // showing a bar sends WM_SIZE again
};
