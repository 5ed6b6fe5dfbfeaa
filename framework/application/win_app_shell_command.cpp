// CWinApp's part in the shell: the command line it was started with, the
// DDE name files are opened by, and registering and unregistering.
#include "framework/application/win_app.h"

#include <dde.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/shell/command_line_info.h"
#include "framework/docview/doc_manager.h"
#include "framework/base/file_path.h"
#include "framework/base/framework_ids.h"
#include "framework/base/message_box.h"
#include "framework/base/wnd.h"

void CWinApp::EnableShellOpen() {
    // The shell names the program by its module's short file name without
    // folder or extension.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
    char shortPath[MAX_PATH] = {};
    if (::GetShortPathNameA(path, shortPath, MAX_PATH) == 0)
        std::strcpy(shortPath, path);
    m_ddeOpenServer.Enable(BaseNameOf(shortPath).c_str());
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat, HKEY hKeyRoot) {
    if (m_pDocManager)
        m_pDocManager->RegisterShellFileTypes(bCompat, hKeyRoot);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i)
        arguments.emplace_back(__argv[i]);
    rCmdInfo.ParseArguments(arguments);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDde:
        // A DDE start makes the window a plain start makes, so the request
        // that follows finds it.
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return FALSE;
    case CCommandLineInfo::AppRegister:
        m_bSaveSettingsAtExit = FALSE;
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        m_bSaveSettingsAtExit = FALSE;
        UnregisterApplication();
        if (!rCmdInfo.m_bRunEmbedded)
            AfxMessageBox(IDS_FRAMEWORK_UNREGISTERED, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    return FALSE;
}

void CWinApp::UnregisterApplication() {
    if (m_strRegistryKey.IsEmpty())
        return;
    const std::string appKey = ProfileKeyPath();
    if (::RegDeleteTreeA(HKEY_CURRENT_USER, appKey.c_str()) == ERROR_SUCCESS)
        ::RegDeleteKeyA(HKEY_CURRENT_USER, appKey.c_str());

    const std::string parentKey = "Software\\" + m_strRegistryKey.Str();
    HKEY hParent = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, parentKey.c_str(), 0, KEY_READ, &hParent) != ERROR_SUCCESS)
        return;
    DWORD subKeys = 0;
    DWORD values = 0;
    LONG status = ::RegQueryInfoKeyA(hParent, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                     &values, nullptr, nullptr, nullptr, nullptr);
    ::RegCloseKey(hParent);
    if (status == ERROR_SUCCESS && subKeys == 0 && values == 0)
        ::RegDeleteKeyA(HKEY_CURRENT_USER, parentKey.c_str());
}

void CWinApp::OnDdeMessage(HWND hWndFrame, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the main frame takes up a conversation, and only once shell open is enabled.
    const bool isMainFrame = m_pMainWnd && m_pMainWnd->m_hWnd == hWndFrame;
    if (message == WM_DDE_INITIATE && !(isMainFrame && m_ddeOpenServer.IsEnabled()))
        return;
    m_ddeOpenServer.OnMessage(hWndFrame, message, wParam, lParam);
}
