// CRecentFileList: the most recently used document paths, newest first, as
// the File menu shows them and the profile keeps them.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/base/ansi_string.h"

class CWinApp;

class CRecentFileList {
public:
    // nFirstID is the command of the first entry, the others follow it;
    // entries are stored as lpszSection\lpszEntryFormat with 1..nSize.
    CRecentFileList(UINT nFirstID, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);

    int GetSize() const { return static_cast<int>(m_paths.size()); }
    int GetCount() const;  // the entries that hold a path
    const CString& operator[](int nIndex) const { return m_paths[nIndex]; }

    // The path goes to the top; if it is listed already it moves there, and
    // a full list drops its oldest entry.
    void Add(LPCSTR lpszPathName);
    void Remove(int nIndex);

    // Missing entries read as empty.
    void ReadList(CWinApp& app);
    // The whole section goes, then each non-empty entry is written.
    void WriteList(CWinApp& app) const;

    // Replaces the menu items of the list's commands (the placeholder or the
    // earlier entries) by "&1 path" .. in order, or by the placeholder,
    // grayed, while the list is empty.
    void UpdateMenu(HMENU hMenu);

private:
    CString EntryName(int nIndex) const;

    UINT m_nFirstID;
    CString m_strSection;
    CString m_strEntryFormat;
    std::vector<CString> m_paths;
    CString m_strPlaceholder;  // the menu text of the placeholder item, once seen
};
