// CFrameWnd: a top-level window with a menu, accelerators and a caption,
// whose client area one view fills. Commands from its menu, accelerators
// and bars route: active view (then its document), the frame, the
// application.
#pragma once

#include <string>
#include <vector>

#include "framework/base/ansi_string.h"
#include "framework/frame/frame_content.h"
#include "framework/base/runtime_class.h"
#include "framework/base/wnd.h"

class CDocument;
class CControlBar;
class CDockBar;
class CView;

// Frame styles of the framework, in the low word that top-level windows
// leave to their class.
constexpr DWORD FWS_ADDTOTITLE = 0x8000;   // the caption names the document too
constexpr DWORD FWS_PREFIXTITLE = 0x4000;  // ... before the frame title

class CFrameWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;

    // Lets the system choose position and size.
    static const RECT kDefaultRect;

    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the window; the view pContent makes becomes its pane.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = kDefaultRect,
                CWnd* pParentWnd = nullptr, FrameContent* pContent = nullptr);

    // Creates the frame from resource nIDResource: the title is the first
    // line-feed-separated field of the string, the class icon, the menu and
    // the accelerator table have that id. On failure the frame object has
    // deleted itself.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, FrameContent* pContent = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew) { m_pViewActive = pViewNew; }

    // Lays out the client area: the view gets all of it. bNotify is kept for
    // the bars that share the area and are told of their new places.
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    // Gives the view its initial update, then shows the frame if asked.
    void UpdateViewAndShow(BOOL bMakeVisible);
    // The same for a frame of a document template: the views of pDoc get
    // their initial update, and the caption names the document.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Brings the frame forward, restored if it was minimised.
    virtual void ActivateFrame(int nCmdShow = -1);
    // The document of the active view; null without one.
    CDocument* GetActiveDocument() const;

    // The frame's accelerator table gets the first look at a key, before
    // any window's PreTranslateMessage. TRUE when a command came of it.
    BOOL TranslateFrameAccelerator(MSG* pMsg);

    // Idle work: the caption, then the state of bars and indicators.
    virtual void OnIdleUpdate();

    // Sets the caption from the title (and the document's, FWS_ADDTOTITLE).
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetTitle() const { return m_strTitle; }

    // Commands go to the active view first (which passes them on to its
    // document), then to the frame, then to the application.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI = nullptr) override;

    // Whether command nID would run now: its update handler's answer, or
    // else whether anybody handles it.
    BOOL IsCommandEnabled(UINT nID);

    // Bars. Each bar joins its frame when it is created.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The bar whose window id is nID (the id of the View command that shows it).
    CControlBar* GetControlBar(UINT nID) const;
    // Makes a dock bar for each edge in dwDockStyle (CBRS_ALIGN_*), from
    // the top: top, bottom, left, right.
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar in dock bar nDockBarID, or with 0 in the first one whose
    // edge the bar is aligned to and may dock at.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0);
    void DockControlBarAt(CControlBar* pBar, DWORD dwEdge);
    // Lets pBar float in a small window whose top-left corner is at ptScreen.
    void FloatControlBar(CControlBar* pBar, POINT ptScreen);
    // The edge pBar would dock at if dropped at ptScreen; 0 to float.
    DWORD DockEdgeAt(CControlBar* pBar, POINT ptScreen) const;
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay = FALSE);

    // The status bar's message pane (the child AFX_IDW_STATUS_BAR).
    void SetMessageText(LPCSTR lpszText);
    void SetIdleMessage();

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    CFrameWnd* AsFrameWnd() override { return this; }
    // Menu items, accelerators and bar buttons run only when enabled.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Whether a WM_COMMAND from this control is a command (a bar's button)
    // rather than a control's notification.
    virtual BOOL IsCommandSource(HWND hWndControl) const;
    // The title of the document the caption names; none without documents.
    virtual CString GetDocumentTitle() const;

    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    virtual BOOL CreatePane(LPCREATESTRUCTA lpcs, FrameContent* pContent);
    CView* CreateView(FrameContent* pContent, UINT nID);
    // Frames live on the heap and go with their window; the main window's
    // going ends the message loop.
    void PostNcDestroy() override;

    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(HWND hWndOld);
    void OnClose();
    void OnDestroy();
    void OnInitMenuPopup(HMENU hMenu, UINT nIndex, BOOL bSysMenu);
    // Files dropped from the shell: the frame comes forward, then each
    // file is opened as the document in the order of the drop.
    void OnDropFiles(HDROP hDropInfo);
    // The shell's DDE "open" conversation, when the application allows it.
    LRESULT OnDdeInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeTerminate(WPARAM wParam, LPARAM lParam);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu);
    void OnExitMenuLoop();
    void OnToolTipTextA(NMHDR* pNMHDR, LRESULT* pResult);
    void OnToolTipTextW(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    CString m_strTitle;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDResource = 0;  // the resource LoadFrame took; its icon names the class

private:
    CDockBar* DockBarFor(DWORD dwEdge) const;

    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_controlBars;
    CDockBar* m_pDockBars[4] = {};  // top, bottom, left, right; they go with their windows
    std::string m_toolTipText;      // the text a tooltip shows, kept while it shows
    std::wstring m_toolTipTextW;
};
