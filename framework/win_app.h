// CWinApp: the application object: start-up, the message loop, and the
// profile of settings in the user's registry.
#pragma once

#include <windows.h>

#include "ansi_string.h"
#include "cmd_target.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes string AFX_IDS_APP_TITLE, or
    // else its module's file name without the extension.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CString m_strAppName;
    CString m_strRegistryKey;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; returns ExitInstance's code when the loop ends.
    virtual int Run();
    virtual int ExitInstance() { return 0; }
    // Gives the main window the first look at a message before dispatch.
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

    // Opens the path as the document; null on failure. Until documents
    // exist nothing opens.
    virtual void* OpenDocumentFile(LPCSTR) { return nullptr; }

    // Deletes a section with all its entries.
    BOOL DeleteProfileSection(LPCSTR lpszSection);

private:
    HKEY OpenSectionKey(LPCSTR lpszSection);
    std::string ProfileKeyPath() const;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// Fills in the application's instance data and name; the entry point's first step.
BOOL PrepareApplication(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);
// The framework's entry point: initialise, InitInstance, message loop.
int RunApplication(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);
