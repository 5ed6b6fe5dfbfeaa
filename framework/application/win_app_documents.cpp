// CWinApp's documents: its templates, opening files, and the recent-file
// list and its menu commands.
#include "framework/application/win_app.h"

#include "framework/frame/cmd_ui.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/base/framework_ids.h"
#include "framework/application/recent_file_list.h"

// With zero entries no list is created, so the recent-file commands and menu updates do nothing.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    if (nMaxMRU > 0) {
        // Entries are stored as "Recent File List\File1" to "FileN", and their commands start at
        // ID_FILE_MRU_FILE1.
        m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List",
                                                              "File%d", static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList(*this);
    }
    // ExitInstance writes this count back.
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The manager is created with the first template.
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::DoPromptFileName(CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    return m_pDocManager && m_pDocManager->DoPromptFileName(rFileName, bOpenFileDialog, pTemplate);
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

void CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return;
    // Example: ID_FILE_MRU_FILE1+2 gives index 2, the third slot.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize())
        return;
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty())
        return;
    // A path that fails to open is dropped, and the paths after it move up one slot.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    const int index = static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
    // The item is enabled only when its slot exists and holds a path; the size check comes before
    // indexing.
    pCmdUI->Enable(m_pRecentFileList && index < m_pRecentFileList->GetSize() &&
                   !(*m_pRecentFileList)[index].IsEmpty());
}
