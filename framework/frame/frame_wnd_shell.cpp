// CFrameWnd's part in the shell's requests: files dropped on it and the
// DDE conversation that opens a file in the running program.
#include "framework/frame/frame_wnd.h"

#include <dde.h>
#include <shellapi.h>

#include <vector>

#include "framework/base/win_thread.h"
#include "framework/base/module_state.h"

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    ::SetForegroundWindow(m_hWnd);
    ActivateFrame();
    std::vector<CString> paths;
    // The index 0xFFFFFFFF asks DragQueryFileA for the number of files.
    const UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        // A file whose name could not be copied is left out.
        if (::DragQueryFileA(hDropInfo, i, path, MAX_PATH))
            paths.emplace_back(path);
    }
    ::DragFinish(hDropInfo);
    // Names were copied out above because the drop handle is released before any document opens.
    CWinThread* pApp = AfxGetThread();
    for (const CString& path : paths) {
        if (pApp)
            pApp->OpenDocumentFile(path);
    }
}

// The three DDE handlers each pass the message, with the frame's window, to the application and
// answer 0; with no thread object the message is dropped.
LRESULT CFrameWnd::OnDdeInitiate(WPARAM wParam, LPARAM lParam) {
    if (CWinThread* pApp = AfxGetThread())
        pApp->OnDdeMessage(m_hWnd, WM_DDE_INITIATE, wParam, lParam);
    return 0;
}

LRESULT CFrameWnd::OnDdeExecute(WPARAM wParam, LPARAM lParam) {
    if (CWinThread* pApp = AfxGetThread())
        pApp->OnDdeMessage(m_hWnd, WM_DDE_EXECUTE, wParam, lParam);
    return 0;
}

LRESULT CFrameWnd::OnDdeTerminate(WPARAM wParam, LPARAM lParam) {
    if (CWinThread* pApp = AfxGetThread())
        pApp->OnDdeMessage(m_hWnd, WM_DDE_TERMINATE, wParam, lParam);
    return 0;
}
