// CWinApp's life: the one application object, start-up, the message loop
// and its idle work, and exit.
#include "framework/application/win_app.h"

#include <string>

#include "framework/frame/cmd_ui.h"
#include "framework/docview/doc_manager.h"
#include "framework/base/file_path.h"
#include "framework/frame/frame_wnd.h"
#include "framework/base/framework_ids.h"
#include "framework/application/recent_file_list.h"
#include "framework/base/wnd.h"

namespace {

// The application's name from its string table, or from its file name.
CString DefaultAppName(HINSTANCE hInstance) {
    // One MAX_PATH buffer serves both lookups.
    char buffer[MAX_PATH];
    // LoadStringA returns the length without the terminator, or 0 when the string table has no
    // such entry.
    int length = ::LoadStringA(hInstance, AFX_IDS_APP_TITLE, buffer, sizeof buffer);
    if (length > 0)
        return CString(buffer, length);
    // GetModuleFileNameA returns the number of characters copied, so only the path itself is
    // passed to BaseNameOf.
    DWORD pathLength = ::GetModuleFileNameA(hInstance, buffer, sizeof buffer);
    return CString(BaseNameOf(std::string(buffer, pathLength)));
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

CWinApp::CWinApp(LPCSTR lpszAppName) {
    m_strAppName = lpszAppName;
}

CWinApp::~CWinApp() = default;

// Gives the current thread object as a CWinApp; null when that object is not a CWinApp.
CWinApp* AfxGetApp() {
    return dynamic_cast<CWinApp*>(AfxGetThread());
}

// A name given to the constructor is kept; only an empty one is replaced by the default.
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
    // When either step fails, the main window is destroyed and ExitInstance's code is returned
    // without entering the loop.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    // The loop starts only after this, so files waiting to be opened are handled by OnIdle.
    pApp->GetDdeOpenServer().AcceptOpens();
    return pApp->Run();
}

int CWinApp::Run() {
    MSG msg;
    LONG idleCount = 0;
    for (;;) {
        // PM_NOREMOVE only peeks, so idle work repeats with lCount 0, 1, 2 and so on while the
        // queue stays empty. It stops when OnIdle returns FALSE, and GetMessageA then blocks.
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                break;
        }
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessageA returns 0 for WM_QUIT, whose wParam carries the exit code, and -1 on error.
        // On error the loop ends with the code already stored.
        if (got == 0) {
            m_nQuitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (got < 0)
            break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // After a state-changing message the next empty queue calls OnIdle(0) again, so the frame
        // refreshes.
        if (ChangesState(msg))
            idleCount = 0;
    }
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Only the first idle call updates the frame. Every call opens the next waiting DDE file, and
    // its result decides whether idling goes on.
    if (lCount == 0) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            pFrame->OnIdleUpdate();
    }
    return m_ddeOpenServer.OpenNextWaiting();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // GA_ROOTOWNER climbs both parents and owners, so a message for a window owned by a frame is
    // checked against that frame's accelerators.
    HWND hWndRoot = pMsg->hwnd ? ::GetAncestor(pMsg->hwnd, GA_ROOTOWNER) : nullptr;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWndRoot))) {
        if (pFrame->TranslateFrameAccelerator(pMsg))
            return TRUE;
    }
    // Then each window from the target up to its top-level window may take the message.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ParentOf(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

const MessageMap* CWinApp::GetMessageMap() const {
    // Each recent-file entry covers all sixteen IDs; the range entry passes the actual ID to
    // OnOpenRecentFile.
    static const MessageMapEntry entries[] = {
        CommandEntry<&CWinApp::OnAppExit>(ID_APP_EXIT),
        CommandRangeEntry<&CWinApp::OnOpenRecentFile>(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16),
        UpdateEntry<&CWinApp::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16),
    };
    // The map is built once and chained to CCmdTarget's map, so lookups not found here continue
    // there.
    static const MessageMap map = MakeMessageMap(CCmdTarget::GetMessageMap(), entries);
    return &map;
}

int CWinApp::ExitInstance() {
    // After a register or unregister command nothing is written, but the quit code is still
    // returned.
    if (!m_bSaveSettingsAtExit)
        return m_nQuitCode;
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(*this);
    // A preview page count of zero is never written.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", static_cast<int>(m_nNumPreviewPages));
    return m_nQuitCode;
}

void CWinApp::OnAppExit() {
    // Closing goes through the main window's own WM_CLOSE handling and returns when that handling
    // has finished.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}
