// CMiniDockFrameWnd: the small tool window a floating bar sits in. Its
// caption drags the bar back to an edge; resizing it lays the bar out in
// as many rows as the width asks; closing it hides the bar.
#pragma once

#include "framework/base/wnd.h"

class CControlBar;
class CFrameWnd;

class CMiniDockFrameWnd : public CWnd {
public:
    // Takes pBar in, with the window's top-left corner at ptScreen.
    BOOL Create(CFrameWnd* pOwner, CControlBar* pBar, POINT ptScreen);
    // Sizes the window around the bar laid out about nWidth pixels wide.
    void FitToBar(int nWidth);

protected:
    const MessageMap* GetMessageMap() const override;
    // Floating frames live on the heap and go with their window.
    void PostNcDestroy() override { delete this; }

    LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);

private:
    RECT WindowRectFor(SIZE barSize) const;

    CControlBar* m_pBar = nullptr;
};
