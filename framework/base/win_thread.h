// CWinThread: the running program as the floors below the application see
// it. The application object derives from it; windows, dialogs, documents
// and the shell's requests reach the application only through these members
// and virtual functions, so that nothing below it names the application.
#pragma once

#include <windows.h>

#include "framework/base/ansi_string.h"
#include "framework/base/cmd_target.h"

class CDocTemplate;
class CDocument;
class CWnd;

class CWinThread : public CCmdTarget {
public:
    // The object made last is the one AfxGetThread returns.
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CString m_strAppName;

    // Requests passed up to the application; here they do nothing.
    // Opens the path as the document; null on failure.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    // The open or save dialog for the documents' types; rFileName holds the
    // proposed name on the way in. FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    // The menu items of the recent-file list in a popup about to open.
    virtual void UpdateRecentFileMenu(HMENU hMenu);
    // A DDE message that reached hWndFrame, a top-level frame.
    virtual void OnDdeMessage(HWND hWndFrame, UINT message, WPARAM wParam, LPARAM lParam);
};
