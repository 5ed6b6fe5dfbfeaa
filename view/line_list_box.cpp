#include "line_list_box.h"

#include <algorithm>
#include <limits>

#include "utf8_text.h"

void CLineListBox::SetEntries(const varnelle::SourcePage& page, BOOL bSelectAll) {
    ResetContent();
    m_page = varnelle::SourcePage{{}, {}, page.isUtf8};
    SetRedraw(FALSE);
    // The list box keeps UTF-16: at most two bytes for every byte.
    unsigned long long textBytes = 0;
    for (const std::string& line : page.lines)
        textBytes += (line.size() + 1) * sizeof(WCHAR);
    InitStorage(static_cast<int>(page.lines.size()),
                static_cast<UINT>(std::min<unsigned long long>(textBytes, std::numeric_limits<UINT>::max())));
    m_page.lines.reserve(page.lines.size());
    // A UTF-8 character that a long line's piece cuts is shown whole at the
    // start of the next piece.
    std::string cut;
    for (size_t i = 0; i < page.lines.size(); ++i) {
        const std::string& line = page.lines[i];
        const bool endsLine = i >= page.endsLine.size() || page.endsLine[i];
        if (!page.isUtf8 || (cut.empty() && endsLine)) {
            AddEntry(line, line, endsLine);
        } else {
            std::string shown = cut + line;
            cut = endsLine ? std::string() : shown.substr(shown.size() - CutUtf8CharacterLength(shown));
            shown.resize(shown.size() - cut.size());
            AddEntry(line, shown, endsLine);
        }
    }
    if (bSelectAll)
        SetSel(-1, TRUE);
    SetRedraw(TRUE);
    Invalidate();
}

void CLineListBox::AddEntry(const std::string& entry, const std::string& shown, bool endsLine) {
    LRESULT index;
    // The list box decodes ANSI text itself; UTF-8 it is handed as UTF-16.
    if (m_page.isUtf8)
        index = ::SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(shown).c_str()));
    else
        index = AddString(shown.c_str());
    // An entry the list box refused is left out of the store as a whole, so
    // that the flags stay in step with the entries.
    if (index >= 0) {
        m_page.lines.push_back(entry);
        m_page.endsLine.push_back(endsLine);
    }
}
