// CMainFrame: Varnelle's main window: a fixed-size frame with the menu, a
// flat dockable toolbar and a status bar with the keyboard indicators,
// hosting the converter form.
#pragma once

#include "frame_wnd.h"
#include "status_bar.h"
#include "tool_bar.h"

class CMainFrame : public CFrameWnd {
public:
    CMainFrame() {}
    ~CMainFrame() override {}

    // Makes a frame for the framework to create from resource IDR_FRAME.
    static CFrameWnd* CreateObject() { return new CMainFrame; }

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

protected:
    const MessageMap* GetMessageMap() const override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
