#include "line_list_box.h"

#include <algorithm>
#include <limits>

int CLineListBox::AddString(const std::string& entry) {
    int index = CListBox::AddString(entry.c_str());
    if (index >= 0)
        m_entries.push_back(entry);
    return index;
}

void CLineListBox::ResetContent() {
    CListBox::ResetContent();
    m_entries.clear();
}

int CLineListBox::GetTextLen(int nIndex) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_entries.size())
        return LB_ERR;
    return static_cast<int>(m_entries[static_cast<size_t>(nIndex)].size());
}

void CLineListBox::GetText(int nIndex, CString& rString) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_entries.size())
        rString.Empty();
    else
        rString = CString(m_entries[static_cast<size_t>(nIndex)]);
}

void CLineListBox::SetEntries(const varnelle::LineList& lines, BOOL bSelectAll) {
    ResetContent();
    SetRedraw(FALSE);
    // The list box keeps UTF-16: at most two bytes for every ANSI byte.
    unsigned long long textBytes = 0;
    for (const std::string& line : lines)
        textBytes += (line.size() + 1) * sizeof(WCHAR);
    InitStorage(static_cast<int>(lines.size()),
                static_cast<UINT>(std::min<unsigned long long>(textBytes, std::numeric_limits<UINT>::max())));
    m_entries.reserve(lines.size());
    for (const std::string& line : lines)
        AddString(line);
    if (bSelectAll)
        SetSel(-1, TRUE);
    SetRedraw(TRUE);
    Invalidate();
}
