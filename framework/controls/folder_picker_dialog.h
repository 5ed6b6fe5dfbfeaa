// CFolderPickerDialog: the system's dialog for choosing a folder (the
// common item dialog with FOS_PICKFOLDERS).
#pragma once

#include <windows.h>

#include <string>

#include "framework/base/ansi_string.h"

class CWnd;

class CFolderPickerDialog {
public:
    // lpszFolder: where the dialog starts; null for the system's choice.
    explicit CFolderPickerDialog(LPCSTR lpszFolder = nullptr, CWnd* pParentWnd = nullptr);
    CFolderPickerDialog(const CFolderPickerDialog&) = delete;
    CFolderPickerDialog& operator=(const CFolderPickerDialog&) = delete;

    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }

    // IDOK when a folder was chosen, IDCANCEL otherwise (also when the
    // dialog cannot be made). The owner is the parent given, or else the
    // application's main window.
    INT_PTR DoModal();
    // The folder chosen: as UTF-16, whole, and in the ANSI code page.
    const std::wstring& GetFolderPathW() const { return m_folder; }
    CString GetPathName() const;

private:
    CString m_strInitialFolder;
    CString m_strTitle;
    CWnd* m_pParentWnd;
    std::wstring m_folder;
};
