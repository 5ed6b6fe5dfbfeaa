// CWnd: a C++ object bound to a window handle. Windows the framework creates
// or subclasses run through one shared window procedure that finds their
// object in the per-thread window map; control wrappers only attach to an
// existing handle and send it messages.
#pragma once

#include <windows.h>

#include "framework/base/ansi_string.h"
#include "framework/base/cmd_target.h"

class CDataExchange;
class CFrameWnd;
struct FrameContent;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object bound to a window that runs through the framework's
    // procedure; null for any other window.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Binds this object to an existing window without taking over its messages.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Binds this object to an existing window and takes over its messages;
    // what the object leaves alone goes to the window's own procedure.
    BOOL SubclassWindow(HWND hWnd);

    // A window of a class outside the framework is subclassed once made.
    // When the window is never made, the object is treated as if its window
    // had gone (PostNcDestroy): frames and views have then deleted themselves.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        FrameContent* pContent = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                  DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                  LPVOID lpParam = nullptr);
    // A top-level window with a menu: the menu handle goes where a child's
    // id goes, whole (a handle need not fit a control id).
    BOOL CreateExWithMenu(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, HMENU hMenu,
                          LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual BOOL DestroyWindow();

    // Called for each message the message loop takes, before it is dispatched;
    // TRUE when it has been dealt with.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void SetWindowText(LPCSTR lpszString);
    int GetWindowTextLength() const;
    void GetWindowText(CString& rString) const;
    int GetDlgCtrlID() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    void Invalidate(BOOL bErase = TRUE);
    // Turns drawing of changes on or off (WM_SETREDRAW).
    void SetRedraw(BOOL bRedraw = TRUE);
    void SetFocus();
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL IsWindowVisible() const;
    CWnd* GetParent() const;
    void SetOwner(CWnd* pOwnerWnd);

    // Runs the dialog data exchange; bSaveAndValidate FALSE puts data into the controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The nearest frame window among this window's parents.
    CFrameWnd* GetParentFrame() const;

    // Whether the window takes files dropped from the shell (WM_DROPFILES).
    void DragAcceptFiles(BOOL bAccept = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // A frame window answers with itself, so that GetParentFrame finds it
    // without this floor knowing frames.
    virtual CFrameWnd* AsFrameWnd() { return nullptr; }

    // Handles one message: commands through OnCommand, notifications
    // through OnNotify, the rest through the message map; what none of them
    // takes goes to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's default handling: the procedure it had before ours, or
    // the system's.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now, for a handler
    // that adds to it.
    LRESULT Default();
    // A WM_COMMAND; menus and accelerators (no control) give CN_COMMAND.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A WM_NOTIFY, through this window's own notify entries.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // After the window is gone; frames and views delete themselves here.
    virtual void PostNcDestroy() {}

    // The shared window procedure, and the class that uses it.
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LPCSTR RegisterFrameworkClass(UINT nClassStyle, HBRUSH hbrBackground,
                                         HICON hIcon = nullptr);

    // The next window that the shared procedure sees for the first time
    // belongs to this object: set just before creating it. (Windows made by
    // the dialog manager carry no creation parameter of ours, and some
    // messages arrive before WM_NCCREATE, so one slot serves every window.)
    static void SetWindowBeingCreated(CWnd* pWnd);
    // Binds hWnd to the object waiting in the slot and routes its messages
    // through the shared procedure; the procedure it had before then handles
    // what the object leaves to DefWindowProc. Null when nobody waits.
    static CWnd* HookWindowBeingCreated(HWND hWnd);
    static CWnd* WindowBeingCreated();

private:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    void Bind(HWND hWnd);
    CurrentMessage m_currentMessage;
};

// Makes a child control again as a Unicode window of its class, in its
// place (position, tab order, id, styles, font and text) and destroys the
// old one; returns the new one, or null with the old one kept. An ANSI
// dialog function makes its controls as ANSI windows, and an ANSI edit
// control keeps its text in the ANSI code page.
HWND RemakeAsUnicodeControl(HWND hControl);
