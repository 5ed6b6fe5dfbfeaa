#include "line_list_box.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "utf16_text.h"
#include "utf8_page.h"

namespace {

// Entries added between two looks at the clock.
constexpr size_t kEntriesBetweenClockLooks = 64;

}  // namespace

void CLineListBox::SetEntries(varnelle::SourcePage page, BOOL bSelectAll) {
    BeginEntries(std::move(page));
    AddEntriesUntil(std::numeric_limits<ULONGLONG>::max());
    EndEntries(bSelectAll);
}

void CLineListBox::BeginEntries(varnelle::SourcePage page) {
    ResetContent();
    m_pending = std::move(page);
    m_nextEntry = 0;
    m_cut.clear();
    m_page = varnelle::SourcePage{{}, {}, m_pending.isUtf8};
    m_page.lines.reserve(m_pending.lines.size());
    m_page.endsLine.reserve(m_pending.lines.size());
    SetRedraw(FALSE);
    // The list box keeps UTF-16: at most two bytes for every byte.
    unsigned long long textBytes = 0;
    for (const std::string& line : m_pending.lines)
        textBytes += (line.size() + 1) * sizeof(WCHAR);
    InitStorage(static_cast<int>(std::min<size_t>(m_pending.lines.size(), std::numeric_limits<int>::max())),
                static_cast<UINT>(std::min<unsigned long long>(textBytes, std::numeric_limits<UINT>::max())));
}

bool CLineListBox::AddEntriesUntil(ULONGLONG deadline) {
    const size_t count = m_pending.lines.size();
    do {
        const size_t end = std::min(count, m_nextEntry + kEntriesBetweenClockLooks);
        while (m_nextEntry < end)
            AddNextEntry();
    } while (m_nextEntry < count && ::GetTickCount64() < deadline);
    return m_nextEntry >= count;
}

void CLineListBox::EndEntries(BOOL bSelectAll) {
    m_pending = varnelle::SourcePage();
    m_nextEntry = 0;
    m_cut.clear();
    if (bSelectAll)
        SetSel(-1, TRUE);
    SetRedraw(TRUE);
    Invalidate();
}

void CLineListBox::Clear() {
    BeginEntries(varnelle::SourcePage());
    EndEntries(FALSE);
}

void CLineListBox::AddNextEntry() {
    const size_t i = m_nextEntry++;
    std::string& line = m_pending.lines[i];
    const bool endsLine = i >= m_pending.endsLine.size() || m_pending.endsLine[i];
    if (!m_pending.isUtf8 || (m_cut.empty() && endsLine)) {
        AddEntry(line, line, endsLine);
    } else {
        std::string shown = m_cut + line;
        m_cut = endsLine ? std::string() : shown.substr(shown.size() - varnelle::CutUtf8CharacterLength(shown));
        shown.resize(shown.size() - m_cut.size());
        AddEntry(line, shown, endsLine);
    }
}

void CLineListBox::AddEntry(std::string& entry, const std::string& shown, bool endsLine) {
    LRESULT index;
    // The list box decodes ANSI text itself; UTF-8 it is handed as UTF-16.
    if (m_page.isUtf8)
        index = ::SendMessageW(m_hWnd, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(varnelle::WideFromUtf8(shown).c_str()));
    else
        index = AddString(shown.c_str());
    // An entry the list box refused is left out of the store as a whole, so
    // that the flags stay in step with the entries.
    if (index < 0)
        return;
    m_page.lines.push_back(std::move(entry));
    m_page.endsLine.push_back(endsLine);
}
