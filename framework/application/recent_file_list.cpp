/*
 * Keeps a fixed-size vector of recent paths, newest at index 0, with empty strings marking unused
 * slots. Add and Remove reorder the vector but never change its size, so slot i always maps to the
 * profile entry named from the format with i+1 and to command m_nFirstID+i. ReadList and WriteList
 * move the slots to and from the profile. UpdateMenu rebuilds the menu from the non-empty slots.
 */
#include "framework/application/recent_file_list.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/application/win_app.h"

namespace {

// Menu text shows one ampersand for two.
std::string EscapeAmpersands(const std::string& text) {
    // Example: "A&B" becomes "A&&B", so the menu shows a literal ampersand instead of underlining
    // B.
    std::string escaped;
    for (char ch : text) {
        if (ch == '&')
            escaped += '&';
        escaped += ch;
    }
    return escaped;
}

CString MenuItemText(HMENU hMenu, UINT nPosition) {
    char text[512] = {};
    // GetMenuStringA returns the number of characters copied, or 0 on failure, so a missing item
    // gives empty text; longer text is cut to fit the 512-byte buffer.
    int length = ::GetMenuStringA(hMenu, nPosition, text, sizeof text, MF_BYPOSITION);
    return CString(text, length);
}

}  // namespace

// A size of zero or less gives an empty vector, and Add then does nothing.
CRecentFileList::CRecentFileList(UINT nFirstID, LPCSTR lpszSection, LPCSTR lpszEntryFormat,
                                 int nSize)
    : m_nFirstID(nFirstID), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_paths(nSize > 0 ? nSize : 0) {}

int CRecentFileList::GetCount() const {
    return static_cast<int>(std::count_if(m_paths.begin(), m_paths.end(),
                                          [](const CString& path) { return !path.IsEmpty(); }));
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
    if (m_paths.empty() || !lpszPathName || !*lpszPathName)
        return;
    // The comparison ignores case, so the same path typed in another case moves up instead of
    // being listed twice.
    auto found = std::find_if(m_paths.begin(), m_paths.end(), [&](const CString& path) {
        return ::lstrcmpiA(path, lpszPathName) == 0;
    });
    if (found == m_paths.end())
        found = m_paths.end() - 1;  // the oldest goes
    // rotate moves the found slot to the front and shifts the slots before it down by one:
    // [a,b,c,d] with c found gives [c,a,b,d]. With no match the last slot is rotated to the front
    // and then overwritten.
    std::rotate(m_paths.begin(), found, found + 1);
    m_paths.front() = lpszPathName;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    // Erasing and then appending an empty slot keeps the size at nSize, so later paths move up one
    // slot each.
    m_paths.erase(m_paths.begin() + nIndex);
    m_paths.emplace_back();
}

CString CRecentFileList::EntryName(int nIndex) const {
    char name[64];
    // With the format "File%d", index 0 gives "File1".
    std::snprintf(name, sizeof name, m_strEntryFormat.GetString(), nIndex + 1);
    return CString(name);
}

void CRecentFileList::ReadList(CWinApp& app) {
    for (int i = 0; i < GetSize(); ++i)
        m_paths[i] = app.GetProfileString(m_strSection, EntryName(i), "");
}

void CRecentFileList::WriteList(CWinApp& app) const {
    // Clearing the section first removes entries for slots that are now empty.
    app.DeleteProfileSection(m_strSection);
    for (int i = 0; i < GetSize(); ++i) {
        if (!m_paths[i].IsEmpty())
            app.WriteProfileString(m_strSection, EntryName(i), m_paths[i]);
    }
}

void CRecentFileList::UpdateMenu(HMENU hMenu) {
    if (!hMenu)
        return;
    // Sixteen command IDs starting at m_nFirstID belong to the list.
    const UINT nLastReserved = m_nFirstID + 15;
    int insertAt = -1;
    // Walking from the bottom means deleting by position does not shift the positions still to
    // visit, and insertAt ends at the topmost deleted item.
    for (int position = ::GetMenuItemCount(hMenu) - 1; position >= 0; --position) {
        UINT id = ::GetMenuItemID(hMenu, position);
        if (id < m_nFirstID || id > nLastReserved)
            continue;
        // The first-ID item seen before any entries are inserted is the placeholder, so its text
        // is kept to restore when the list empties.
        if (id == m_nFirstID && m_strPlaceholder.IsEmpty())
            m_strPlaceholder = MenuItemText(hMenu, position);
        ::DeleteMenu(hMenu, position, MF_BYPOSITION);
        insertAt = position;
    }
    // A menu with no item in the list's range is not the recent-file menu, so it is left alone.
    if (insertAt < 0)
        return;
    if (GetCount() == 0) {
        ::InsertMenuA(hMenu, insertAt, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nFirstID,
                      m_strPlaceholder);
        return;
    }
    int shown = 0;
    for (const CString& path : m_paths) {
        if (path.IsEmpty())
            continue;
        // IDs and numbers follow the count of paths shown, not the slot index; the second path
        // shown, "C:\A&B", becomes "&2 C:\A&&B".
        std::string text = "&" + std::to_string(shown + 1) + " " + EscapeAmpersands(path.Str());
        ::InsertMenuA(hMenu, insertAt + shown, MF_BYPOSITION | MF_STRING, m_nFirstID + shown,
                      text.c_str());
        ++shown;
    }
}
