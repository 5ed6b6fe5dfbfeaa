// CDocManager: the application's document templates and the commands that
// work on all of them: New, Open, opening a path, and the shell's
// registration of the document types.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/base/ansi_string.h"

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager() = default;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;
    ~CDocManager();

    // The manager owns the template from here on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstTemplate() const;

    void OnFileNew();
    void OnFileOpen();

    // The same path as an open document (case ignored) only brings that
    // document's frame forward; otherwise the path is opened by its template.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName);

    // The open or save dialog with the templates' file types; FALSE when
    // cancelled. rFileName holds the proposed name on the way in.
    BOOL DoPromptFileName(CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate);

    // Each template's type under the classes root (hKeyRoot in tests), the
    // commands naming this module.
    void RegisterShellFileTypes(BOOL bCompat, HKEY hKeyRoot = HKEY_CLASSES_ROOT);

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
