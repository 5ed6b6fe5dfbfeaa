/*
 * Fills the system's open or save dialog structure from the constructor's arguments, pointing it
 * at a filename buffer, filter and default extension the object owns. DoModal then shows it over
 * the owner, and GetPathName reads the chosen path back from the same buffer.
 */
#include "framework/controls/file_dialog.h"

#include <algorithm>
#include <cstring>

#include "framework/base/module_state.h"
#include "framework/base/wnd.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize,
                         BOOL bVistaStyle)
    : m_bOpenFileDialog(bOpenFileDialog), m_bVistaStyle(bVistaStyle), m_pParentWnd(pParentWnd) {
    m_ofn.lStructSize = dwSize ? dwSize : static_cast<DWORD>(sizeof m_ofn);
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    if (lpszFileName)
        std::strncpy(m_szFileName, lpszFileName, MAX_PATH - 1);
    if (lpszDefExt) {
        m_defExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_defExt.c_str();
    }
    if (lpszFilter) {
        m_filter = lpszFilter;
        // Each bar becomes a NUL: "Text|*.txt||" turns into "Text\0*.txt\0\0", the NUL-separated
        // list ending in an empty entry that the structure expects.
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        m_ofn.lpstrFilter = m_filter.c_str();
    }
}

INT_PTR CFileDialog::DoModal() {
    CWnd* pOwner = m_pParentWnd;
    if (!pOwner)
        pOwner = AfxGetMainWnd();
    m_ofn.hwndOwner = pOwner ? pOwner->m_hWnd : nullptr;
    m_ofn.hInstance = AfxGetInstanceHandle();
    BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return CString(m_szFileName);
}
