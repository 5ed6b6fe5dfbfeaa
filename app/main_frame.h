// CMainFrame: Varnelle's main window: a fixed-size frame with the menu, a
// flat dockable toolbar and a status bar with the keyboard indicators,
// hosting the converter form.
#pragma once

#include "framework/frame/frame_wnd.h"
#include "framework/frame/status_bar.h"
#include "framework/frame/tool_bar.h"

class CMainFrame : public CFrameWnd {
public:
    CMainFrame() {}
    ~CMainFrame() override {}

    // The template creates the frame from this class.
    static const CRuntimeClass kRuntimeClass;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

protected:
    const MessageMap* GetMessageMap() const override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
