// CFrameWnd: a top-level window whose client area one view fills.
#pragma once

#include "frame_content.h"
#include "wnd.h"

class CView;

class CFrameWnd : public CWnd {
public:
    // Lets the system choose position and size.
    static const RECT kDefaultRect;

    // Creates the window; the view in pContent becomes its pane.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = kDefaultRect,
                CWnd* pParentWnd = nullptr, FrameContent* pContent = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew) { m_pViewActive = pViewNew; }

    // Lays out the client area: the view gets all of it. bNotify is kept for
    // the bars that will share the area and are told of their new places.
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    // Gives the view its initial update, then shows the frame if asked.
    void UpdateViewAndShow(BOOL bMakeVisible);

    // The active view's keyboard handling comes before dispatch.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Commands go to the active view first, then to the frame, then to the
    // application.
    BOOL OnCmdMsg(UINT nID, int nCode) override;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    virtual BOOL CreatePane(LPCREATESTRUCTA lpcs, FrameContent* pContent);
    CView* CreateView(FrameContent* pContent, UINT nID);
    // Frames live on the heap and go with their window; the main window's
    // going ends the message loop.
    void PostNcDestroy() override;

    void OnSize();
    void OnSetFocus();

private:
    CView* m_pViewActive = nullptr;
};
