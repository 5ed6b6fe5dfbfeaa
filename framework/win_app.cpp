/*
 * The single application object: its start-up, its message loop and its per-user settings. The
 * constructor records itself as the application that AfxGetApp returns. RunApplication fills in
 * the instance data, runs InitApplication and InitInstance, then runs Run's loop. That loop offers
 * each message to the frames' accelerators and to each window's PreTranslateMessage, and does idle
 * work between messages. Settings live under HKEY_CURRENT_USER\Software\<registry key>\<app name>
 * and are saved by ExitInstance. Document, recent-file and shell-open work is passed to the
 * document manager, the recent file list and the DDE server.
 */
#include "win_app.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "cmd_ui.h"
#include "command_line_info.h"
#include "doc_manager.h"
#include "doc_template.h"
#include "frame_wnd.h"
#include "framework_ids.h"
#include "message_box.h"
#include "recent_file_list.h"
#include "wnd.h"

namespace {

// Set by the most recently constructed CWinApp and cleared only by that same object's destructor.
CWinApp* g_pApp = nullptr;
// Null until AfxSetResourceHandle sets it; after that, resources load from it instead of from the
// instance.
HINSTANCE g_hResource = nullptr;

// The application's name from its string table, or from its file name.
CString DefaultAppName(HINSTANCE hInstance) {
    char buffer[MAX_PATH];
    // LoadStringA returns the number of characters copied, without the terminator, and 0 when the
    // string is missing.
    int length = ::LoadStringA(hInstance, AFX_IDS_APP_TITLE, buffer, sizeof buffer);
    if (length > 0)
        return CString(buffer, length);
    DWORD pathLength = ::GetModuleFileNameA(hInstance, buffer, sizeof buffer);
    std::string name(buffer, pathLength);
    // For C:\Apps\Editor.exe this and the rfind below leave Editor. With no separator,
    // find_last_of gives npos, npos + 1 wraps to 0, and nothing is erased.
    name.erase(0, name.find_last_of("\\/") + 1);
    std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return CString(name);
}

// A child's parent; a top-level window ends the chain (GetParent would
// give a pop-up's owner).
HWND ParentOf(HWND hWnd) {
    return (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : nullptr;
}

// Messages after which the idle work runs again; the pointer's moves,
// repaints and timers change nothing the idle work shows.
bool ChangesState(const MSG& msg) {
    return msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE &&
           msg.message != WM_PAINT && msg.message != WM_TIMER;
}

}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName) : m_strAppName(lpszAppName) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // Only the registered object clears the pointer, so destroying some other CWinApp leaves the
    // current one in place.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

HINSTANCE AfxGetInstanceHandle() {
    // Until PrepareApplication stores m_hInstance, the handle of the executable itself is used.
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return g_hResource ? g_hResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    g_hResource = hInstResource;
}

BOOL PrepareApplication(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    if (pApp->m_strAppName.IsEmpty())
        pApp->m_strAppName = DefaultAppName(hInstance);
    return TRUE;
}

int RunApplication(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (!PrepareApplication(hInstance, lpCmdLine, nCmdShow))
        return -1;
    // A failed start-up destroys any main window already made and returns ExitInstance's code
    // without entering the loop.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

int CWinApp::Run() {
    MSG msg;
    LONG idleCount = 0;
    for (;;) {
        // While the queue is empty, OnIdle runs with a rising count until it returns FALSE. The
        // first call after a state change gets 0.
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                break;
        }
        // GetMessageA returns 0 for WM_QUIT and -1 on error. Both end the loop, and the exit code
        // comes from ExitInstance.
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0)
            break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // The count restarts only after messages that can change what the idle work shows, so a
        // stream of mouse moves does not repeat it.
        if (ChangesState(msg))
            idleCount = 0;
    }
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Only the first idle call after a change updates the frame. Returning FALSE stops idle calls
    // until the next message arrives.
    if (lCount == 0) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            pFrame->OnIdleUpdate();
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // A message for a pop-up owned by a frame still goes through that frame's accelerators,
    // because the root owner is the frame.
    HWND hWndRoot = pMsg->hwnd ? ::GetAncestor(pMsg->hwnd, GA_ROOTOWNER) : nullptr;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWndRoot))) {
        if (pFrame->TranslateFrameAccelerator(pMsg))
            return TRUE;
    }
    // Each window from the target up through the parents of child windows may then take the
    // message; the first TRUE stops dispatch.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ParentOf(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
}

std::string CWinApp::ProfileKeyPath() const {
    // With registry key Vendor and application name Editor, this is Software\Vendor\Editor.
    return "Software\\" + m_strRegistryKey.Str() + "\\" + m_strAppName.Str();
}

HKEY CWinApp::OpenSectionKey(LPCSTR lpszSection) {
    // Without a registry key no settings are read or written: the getters return their defaults
    // and the writers return FALSE.
    if (m_strRegistryKey.IsEmpty() || !lpszSection)
        return nullptr;
    std::string path = ProfileKeyPath() + "\\" + lpszSection;
    HKEY hKey = nullptr;
    // The section key is created if it is missing, so even a read makes it. The caller closes the
    // handle.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    CString result(lpszDefault);
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return result;
    DWORD type = 0;
    DWORD size = 0;
    // The first call asks only for the size in bytes. A value of any type other than REG_SZ leaves
    // the default.
    if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        std::string value(size, '\0');
        if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type,
                               reinterpret_cast<BYTE*>(value.data()), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            // The string is cut to the size the second call reports, then at its first null, which
            // drops the stored terminator.
            value.resize(size);
            value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
            result = CString(std::move(value));
        }
    }
    ::RegCloseKey(hKey);
    return result;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    UINT result = static_cast<UINT>(nDefault);
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return result;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // Only a four-byte REG_DWORD replaces the default. The int default is returned as its UINT bit
    // pattern, so -1 gives 0xFFFFFFFF.
    if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof value)
        result = value;
    ::RegCloseKey(hKey);
    return result;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    // A null value is stored as an empty string; the size counts its terminator.
    std::string value = lpszValue ? lpszValue : "";
    LONG status = ::RegSetValueExA(hKey, lpszEntry, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    LONG status = ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::DeleteProfileSection(LPCSTR lpszSection) {
    if (m_strRegistryKey.IsEmpty() || !lpszSection)
        return FALSE;
    std::string path = ProfileKeyPath() + "\\" + lpszSection;
    // RegDeleteTreeA empties the key and RegDeleteKeyA removes the key itself. A section that is
    // already gone counts as deleted.
    LONG status = ::RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    if (status == ERROR_SUCCESS)
        status = ::RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

const MessageMap* CWinApp::GetMessageMap() const {
    // ID_APP_EXIT goes to OnAppExit. The recent-file range goes to OnOpenRecentFile for the
    // command and to OnUpdateRecentFileMenu for its menu state. Anything not matched here is
    // looked up in CCmdTarget's map.
    static const MessageMapEntry entries[] = {
        CommandEntry<&CWinApp::OnAppExit>(ID_APP_EXIT),
        CommandRangeEntry<&CWinApp::OnOpenRecentFile>(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16),
        UpdateEntry<&CWinApp::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16),
    };
    static const MessageMap map = MakeMessageMap(CCmdTarget::GetMessageMap(), entries);
    return &map;
}

int CWinApp::ExitInstance() {
    // The registration and unregistration cases of ProcessShellCommand clear this flag, so those
    // runs write no settings. The preview page count is written only when it is not zero.
    if (!m_bSaveSettingsAtExit)
        return 0;
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(*this);
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", static_cast<int>(m_nNumPreviewPages));
    return 0;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    if (nMaxMRU > 0) {
        // The list keeps at most nMaxMRU paths in the "Recent File List" section, with entries
        // named by the File%d pattern and command ids from ID_FILE_MRU_FILE1.
        m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List",
                                                              "File%d", static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList(*this);
    }
    // Read even when there is no list; a missing value gives 0.
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The manager is made when the first template is added.
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    // With no template added there is no manager, and nothing opens.
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::DoPromptFileName(CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    return m_pDocManager && m_pDocManager->DoPromptFileName(rFileName, bOpenFileDialog, pTemplate);
}

void CWinApp::EnableShellOpen() {
    // The shell names the program by its module's short file name without
    // folder or extension.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
    char shortPath[MAX_PATH] = {};
    if (::GetShortPathNameA(path, shortPath, MAX_PATH) == 0)
        std::strcpy(shortPath, path);
    std::string name = shortPath;
    name.erase(0, name.find_last_of("\\/") + 1);
    std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    m_ddeOpenServer.Enable(name.c_str());
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat, HKEY hKeyRoot) {
    if (m_pDocManager)
        m_pDocManager->RegisterShellFileTypes(bCompat, hKeyRoot);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    std::vector<std::string> arguments;
    // __argv[0] is the program itself, so the parse starts at 1.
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
        // Success means that a main window exists afterwards.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // A print from the shell keeps the window hidden and prints through a direct print command
        // sent to the main window. FALSE is returned whether or not anything printed.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return FALSE;
    case CCommandLineInfo::AppRegister:
        // Turns off the settings saved at exit and returns FALSE, as the print cases do.
        m_bSaveSettingsAtExit = FALSE;
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        m_bSaveSettingsAtExit = FALSE;
        UnregisterApplication();
        // The message box is left out when /Embedding was also given.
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
    // The application's key is removed with everything under it. The vendor key is then removed
    // only when it has no subkeys and no values left.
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

void CWinApp::UpdateRecentFileMenu(HMENU hMenu) {
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(hMenu);
}

void CWinApp::OnFileNew() {
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return;
    // Index 0 is the first list entry, for ID_FILE_MRU_FILE1. An index outside the list, or an
    // empty entry, does nothing.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize())
        return;
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty())
        return;
    // A path that fails to open is dropped from the list.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    const int index = static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
    // The item is enabled only when the list has a non-empty entry at that index.
    pCmdUI->Enable(m_pRecentFileList && index < m_pRecentFileList->GetSize() &&
                   !(*m_pRecentFileList)[index].IsEmpty());
}
