// CFileDialog: the system's open-file and save-file dialogs.
#pragma once

#include <windows.h>

#include <string>

#include "framework/base/ansi_string.h"

class CWnd;

class CFileDialog {
public:
    // lpszFilter uses "description|patterns|...|" pairs ended by a second
    // bar; dwSize 0 takes the system's structure size. The dialog shown is
    // the explorer-style one whatever bVistaStyle asks.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr,
                         LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr,
                         DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK when a file was chosen, IDCANCEL otherwise. The owner is the
    // parent given, or else the application's main window.
    INT_PTR DoModal();
    CString GetPathName() const;

    OPENFILENAMEA m_ofn{};

private:
    BOOL m_bOpenFileDialog;
    BOOL m_bVistaStyle;
    CWnd* m_pParentWnd;
    std::string m_filter;    // the filter with NULs for the bars
    std::string m_defExt;
    char m_szFileName[MAX_PATH] = {};
};
