/*
 * Keeps the application's document templates, owned through unique_ptr and destroyed with the
 * manager, and turns the File commands into calls on them. New and opening a path both use only
 * the first template added. Open asks for a path with DoPromptFileName and passes it to the
 * thread's OpenDocumentFile. The dialog's filter lists every template that names a file type, then
 * all files, and the shell registration walks the templates in the same way.
 */
#include "framework/docview/doc_manager.h"

#include <string>

#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/controls/file_dialog.h"
#include "framework/base/file_path.h"
#include "framework/frame/frame_wnd.h"
#include "framework/base/framework_ids.h"
#include "framework/base/resource_string.h"
#include "framework/shell/shell_registration.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"

namespace {

// "name|*.ext|" for a template that names its file type.
std::string FilterOf(const CDocTemplate& docTemplate) {
    // Example: name "Text Files" and extension ".txt" give "Text Files|*.txt|"; the extension must
    // carry its own dot, since only "*" is put before it.
    CString name = docTemplate.GetDocString(CDocTemplate::filterName);
    CString extension = docTemplate.GetDocString(CDocTemplate::filterExt);
    if (name.IsEmpty() || extension.IsEmpty())
        return std::string();
    return name.Str() + "|*" + extension.Str() + "|";
}

}  // namespace

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    // A null template is dropped rather than stored, so every element of m_templates points at a
    // template.
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocTemplate* CDocManager::GetFirstTemplate() const {
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CDocManager::OnFileNew() {
    // One template: no choice of type to ask for.
    if (CDocTemplate* pTemplate = GetFirstTemplate())
        pTemplate->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
    CString path;
    if (!DoPromptFileName(path, TRUE, nullptr))
        return;
    AfxGetThread()->OpenDocumentFile(path);
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName) {
    CDocTemplate* pTemplate = GetFirstTemplate();
    if (!pTemplate || !lpszFileName)
        return nullptr;
    // Both sides are absolute before the comparison, so a relative name matches the full path of
    // the open document.
    CString path = FullPathOf(lpszFileName);
    CDocument* pOpen = pTemplate->GetOnlyDocument();
    if (pOpen && !pOpen->GetPathName().IsEmpty() &&
        ::lstrcmpiA(pOpen->GetPathName(), path) == 0) {
        if (CFrameWnd* pFrame = pOpen->GetFirstFrame())
            pFrame->ActivateFrame();
        return pOpen;
    }
    return pTemplate->OpenDocumentFile(path);
}

BOOL CDocManager::DoPromptFileName(CString& rFileName, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
    if (!pTemplate)
        pTemplate = GetFirstTemplate();
    std::string filter;
    for (const auto& docTemplate : m_templates)
        filter += FilterOf(*docTemplate);
    // Example: with two typed templates the filter becomes "A|*.a|B|*.b|", then the all-files text
    // followed by "|*.*||".
    filter += LoadResourceString(IDS_FRAMEWORK_ALL_FILES).Str() + "|*.*||";

    // The default extension without its dot.
    CString extension = pTemplate ? pTemplate->GetDocString(CDocTemplate::filterExt) : CString();
    std::string defaultExtension = extension.Str();
    // A filterExt of ".txt" becomes "txt"; an empty one passes null, so the dialog has no default
    // extension.
    if (!defaultExtension.empty() && defaultExtension[0] == '.')
        defaultExtension.erase(0, 1);

    // Opening requires an existing file and saving asks before writing over one; both require the
    // folder to exist.
    DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                  (bOpenFileDialog ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dialog(bOpenFileDialog, defaultExtension.empty() ? nullptr : defaultExtension.c_str(),
                       rFileName, flags, filter.c_str());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rFileName = dialog.GetPathName();
    return TRUE;
}

void CDocManager::RegisterShellFileTypes(BOOL, HKEY hKeyRoot) {
    // Only the compatible form exists: commands with the module's path.
    CShellRegistration registration(hKeyRoot);
    const CString programPath = CShellRegistration::ModuleShortPath(AfxGetInstanceHandle());
    for (const auto& docTemplate : m_templates) {
        ShellFileType type;
        type.fileTypeId = docTemplate->GetDocString(CDocTemplate::regFileTypeId);
        type.fileTypeName = docTemplate->GetDocString(CDocTemplate::regFileTypeName);
        type.extension = docTemplate->GetDocString(CDocTemplate::filterExt);
        // Templates with no type id in their string are not registered.
        if (type.fileTypeId.IsEmpty())
            continue;
        registration.Register(type, programPath);
    }
}
