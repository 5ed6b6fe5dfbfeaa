/*
 * Makes each new application object the current one and clears it on destruction. The shell and
 * document requests do nothing at this level.
 */
#include "framework/base/win_thread.h"

#include "framework/base/module_state.h"

CWinThread::CWinThread() {
    module_state::SetThread(this);
}

CWinThread::~CWinThread() {
    // The slot is cleared only while this object still holds it, so a newer object stays current.
    if (AfxGetThread() == this)
        module_state::SetThread(nullptr);
}

CDocument* CWinThread::OpenDocumentFile(LPCSTR) {
    return nullptr;
}

void CWinThread::AddToRecentFileList(LPCSTR) {}

BOOL CWinThread::DoPromptFileName(CString&, BOOL, CDocTemplate*) {
    return FALSE;
}

void CWinThread::UpdateRecentFileMenu(HMENU) {}

void CWinThread::OnDdeMessage(HWND, UINT, WPARAM, LPARAM) {}
