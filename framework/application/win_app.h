// CWinApp: the application object: start-up, the message loop, and the
// profile of settings in the user's registry.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/base/ansi_string.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"
#include "framework/shell/dde_open_server.h"

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

class CWinApp : public CWinThread {
public:
    // Without a name the application takes string AFX_IDS_APP_TITLE, or
    // else its module's file name without the extension.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPSTR m_lpCmdLine = nullptr;
    CString m_strRegistryKey;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    // The message loop: idle work while the queue is empty, then each
    // message through PreTranslateMessage and on to its window. Returns
    // ExitInstance's code when the loop ends.
    virtual int Run();
    // Writes the recent-file list and the preview page count, unless the
    // command line registered or unregistered the program. Returns the
    // code the message loop's WM_QUIT carried (0 when there was none).
    virtual int ExitInstance();
    // Idle work, lCount counting the calls since the last message; TRUE
    // asks for another call. The main frame updates its caption and bars,
    // and the next file the shell asked to open over DDE is opened.
    virtual BOOL OnIdle(LONG lCount);
    // Before dispatch: the accelerators of the frame the message's window
    // belongs to, then PreTranslateMessage of the window and its parents
    // up to the top-level one. TRUE when the message has been dealt with.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // From here on the profile lives under
    // HKEY_CURRENT_USER\Software\<lpszRegistryKey>\<application name>.
    void SetRegistryKey(LPCSTR lpszRegistryKey);

    // Strings are REG_SZ, integers REG_DWORD. A missing or wrongly typed
    // value reads as the default; a section's subkey is created on first
    // use. Before SetRegistryKey there is no profile: reads give the
    // default and writes fail.
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);

    // Deletes a section with all its entries.
    BOOL DeleteProfileSection(LPCSTR lpszSection);

    // Reads the recent-file list of nMaxMRU entries and the preview page count.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // The document manager owns the template from here on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocManager* GetDocManager() const { return m_pDocManager.get(); }
    // Opens the path as the document (see CDocManager); null on failure.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override;
    void AddToRecentFileList(LPCSTR lpszPathName) override;
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    // The open or save dialog for the documents' types; rFileName holds the
    // proposed name on the way in. FALSE when cancelled.
    BOOL DoPromptFileName(CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate) override;

    // The main frame answers the shell's DDE "open" requests from here on.
    void EnableShellOpen();
    CDdeOpenServer& GetDdeOpenServer() { return m_ddeOpenServer; }
    // The documents' types under the classes root (hKeyRoot in tests).
    void RegisterShellFileTypes(BOOL bCompat = FALSE, HKEY hKeyRoot = HKEY_CLASSES_ROOT);

    // The process's arguments, split as the run-time library splits them.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Carries out the command line; FALSE when the program is to end.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Deletes the application's settings key, and its parent when that is
    // left empty.
    void UnregisterApplication();

    // The menu items of the recent-file list in a popup about to open.
    void UpdateRecentFileMenu(HMENU hMenu) override;
    // The shell's DDE conversation with the main frame goes to the server.
    void OnDdeMessage(HWND hWndFrame, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Commands of the application's map.
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    UINT m_nNumPreviewPages = 0;

protected:
    const MessageMap* GetMessageMap() const override;

private:
    HKEY OpenSectionKey(LPCSTR lpszSection);
    std::string ProfileKeyPath() const;

    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    CDdeOpenServer m_ddeOpenServer;
    // The code WM_QUIT carried, which ExitInstance returns.
    int m_nQuitCode = 0;
    // Cleared when the command line only registers or unregisters.
    BOOL m_bSaveSettingsAtExit = TRUE;
};

CWinApp* AfxGetApp();

// Fills in the application's instance data and name; the entry point's first step.
BOOL PrepareApplication(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);
// The framework's entry point: initialise, InitInstance, message loop.
int RunApplication(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);
