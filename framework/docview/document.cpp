/*
 * Holds a document's path, title, modified flag and views, and carries out its file commands.
 * Opening and saving each create the file with CreateFileA and wrap the handle in a CArchive only
 * for the length of Serialize; a create that fails is reported through ReportFileError. Save, Save
 * As and Close reach the document through its message map. Save and Save As both go through
 * DoSave, which asks for a name starting from ProposedSaveName, and Save writes in place only
 * under m_bMayReplaceFile. Closing destroys the frames, tells the template and deletes the object
 * itself.
 */
#include "framework/docview/document.h"

#include <shlwapi.h>

#include <algorithm>
#include <string>

#include "framework/docview/archive.h"
#include "framework/docview/doc_template.h"
#include "framework/base/file_path.h"
#include "framework/frame/frame_wnd.h"
#include "framework/base/framework_ids.h"
#include "framework/base/message_box.h"
#include "framework/base/resource_string.h"
#include "framework/docview/view.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"

const CRuntimeClass CDocument::kRuntimeClass = MakeRuntimeClass<CDocument>("CDocument");

namespace {

// A file that exists and may be written.
bool IsWritableFile(const CString& path) {
    DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace

void ReportFileError(LPCSTR lpszPathName, DWORD dwError, BOOL bWriting) {
    // Not-found errors change the message only when reading, so a write to a missing folder keeps
    // the generic cannot-write text. Example: ERROR_ACCESS_DENIED while writing gives
    // IDS_FRAMEWORK_WRITE_ACCESS_DENIED, and any unlisted code keeps the text chosen here.
    UINT nID = bWriting ? IDS_FRAMEWORK_CANNOT_WRITE : IDS_FRAMEWORK_CANNOT_OPEN;
    switch (dwError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        if (!bWriting)
            nID = IDS_FRAMEWORK_FILE_NOT_FOUND;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        nID = bWriting ? IDS_FRAMEWORK_WRITE_ACCESS_DENIED : IDS_FRAMEWORK_OPEN_ACCESS_DENIED;
        break;
    default:
        break;
    }
    AfxMessageBox(FormatResourceString(nID, lpszPathName), MB_OK | MB_ICONEXCLAMATION);
}

CDocument::~CDocument() {
    // Views outliving their document must not reach back into it.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
}

const MessageMap* CDocument::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        CommandEntry<&CDocument::OnFileSave>(ID_FILE_SAVE),
        CommandEntry<&CDocument::OnFileSaveAs>(ID_FILE_SAVE_AS),
        CommandEntry<&CDocument::OnCloseDocument>(ID_FILE_CLOSE),
    };
    // The static map is built once and chains to CCmdTarget's, so commands not listed here are
    // handled by the base.
    static const MessageMap map = MakeMessageMap(CCmdTarget::GetMessageMap(), entries);
    return &map;
}

// The base writes and reads nothing; derived documents override it.
void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    // A new document has no file of its own, so its first Save goes through the dialog.
    m_bMayReplaceFile = FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    // Sharing read and write lets the file open while another program has it open for writing.
    HANDLE hFile = ::CreateFileA(lpszPathName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        ReportFileError(lpszPathName, ::GetLastError(), FALSE);
        return FALSE;
    }
    DeleteContents();
    // Marked changed while loading, so a load cut short is not taken for
    // the file's true contents.
    SetModifiedFlag(TRUE);
    LARGE_INTEGER size{};
    // If the size cannot be read, bEmpty stays false and the file is loaded as usual. Only a file
    // known to hold zero bytes skips Serialize and becomes one that Save may overwrite.
    const bool bEmpty = ::GetFileSizeEx(hFile, &size) && size.QuadPart == 0;
    if (!bEmpty) {
        CArchive ar(hFile, CArchive::load);
        Serialize(ar);
    }
    m_bMayReplaceFile = bEmpty;
    ::CloseHandle(hFile);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
    // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps others from opening it
    // while it is written.
    HANDLE hFile = ::CreateFileA(lpszPathName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        ReportFileError(lpszPathName, ::GetLastError(), TRUE);
        return FALSE;
    }
    {
        // The archive has its own block so that it is gone before the handle closes.
        CArchive ar(hFile, CArchive::store);
        Serialize(ar);
    }
    ::CloseHandle(hFile);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Destroying the last frame deletes its views; the document goes after.
    std::vector<CFrameWnd*> frames;
    // Each frame is collected once, even when it holds several views, so no frame is destroyed
    // twice. No frame is destroyed until the whole list has been walked.
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    for (CFrameWnd* pFrame : frames)
        pFrame->DestroyWindow();
    // The template drops its pointer before the object is deleted; after delete this the caller
    // must not touch the document.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    delete this;
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = FullPathOf(lpszPathName);
    SetTitle(FileTitleOf(m_strPathName));
    // Without a thread object the recent-file list is skipped.
    if (bAddToMRU && AfxGetThread())
        AfxGetThread()->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

BOOL CDocument::SaveModified() {
    return TRUE;
}

void CDocument::AddView(CView* pView) {
    // Adding a view twice keeps one entry but still points the view at this document.
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end())
        m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
    // Removes every occurrence, and detaches the view even when it was not in the list.
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    pView->m_pDocument = nullptr;
}

CFrameWnd* CDocument::GetFirstFrame() const {
    return m_viewList.empty() ? nullptr : m_viewList.front()->GetParentFrame();
}

void CDocument::UpdateFrameCounts() {
    for (CView* pView : m_viewList) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::OnFileSave() {
    // Example: a document opened from a non-empty file has m_bMayReplaceFile FALSE, so Save goes
    // to the dialog. Once that save succeeds the flag is TRUE, and later Saves write in place
    // while the file stays writable.
    const bool bInPlace = m_bMayReplaceFile && IsWritableFile(m_strPathName);
    DoSave(bInPlace ? m_strPathName.GetString() : nullptr);
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    CString path = lpszPathName;
    // A null or an empty path both mean asking: ProposedSaveName starts the dialog, which is the
    // thread's DoPromptFileName given this document's template.
    if (path.IsEmpty()) {
        path = ProposedSaveName();
        // Without a thread nothing can be asked, which counts as cancelled.
        if (!AfxGetThread() || !AfxGetThread()->DoPromptFileName(path, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(path))
        return FALSE;
    // With bReplace FALSE the file is written as a copy, and the path, title and m_bMayReplaceFile
    // stay as they were.
    if (bReplace) {
        // SetPathName also adds the path to the recent-file list by default.
        SetPathName(path);
        m_bMayReplaceFile = TRUE;
    }
    return TRUE;
}

CString CDocument::ProposedSaveName() const {
    CString extension =
        m_pDocTemplate ? m_pDocTemplate->GetDocString(CDocTemplate::filterExt) : CString();
    if (m_strPathName.IsEmpty()) {
        CString proposed = m_strTitle;
        // Example: the title "Untitled" with ".txt" proposes "Untitled.txt"; a title that already
        // has a dot is proposed unchanged.
        if (!extension.IsEmpty() && proposed.Str().find('.') == std::string::npos)
            proposed += extension;
        return proposed;
    }
    // The document's own file, or a type with no extension, keeps the path as it is.
    if (m_bMayReplaceFile || extension.IsEmpty())
        return m_strPathName;
    // PathRenameExtension knows double-byte file names, whose second bytes
    // may look like a backslash.
    char renamed[MAX_PATH] = {};
    // A path of MAX_PATH characters or more is not copied. Example: C:\in\data.bin opened as a
    // ".txt" document proposes C:\in\data.txt; a rename that fails falls back to the unchanged
    // path.
    if (m_strPathName.GetLength() < MAX_PATH) {
        ::lstrcpynA(renamed, m_strPathName, MAX_PATH);
        if (::PathRenameExtensionA(renamed, extension))
            return CString(renamed);
    }
    return m_strPathName;
}
