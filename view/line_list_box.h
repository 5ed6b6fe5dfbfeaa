// CLineListBox: a list box whose entries keep their exact bytes.
//
// A list box holds its text as UTF-16, so bytes that are no valid text in
// the code page they are shown in would not come back as they went in. The
// bytes of every entry are kept here in item order, with whether each ends
// its source line; the list box shows them decoded (as UTF-8 for a UTF-8
// page, in the ANSI code page otherwise) and keeps the selection.
//
// It is no CListBox to its users: a list box call that adds or removes
// items would put the list out of step with the store, so only the calls
// that keep the two together are offered.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/controls/list_box.h"
#include "source_reader.h"

class CLineListBox : private CListBox {
public:
    using CWnd::m_hWnd;
    using CListBox::GetCount;
    using CListBox::GetSel;

    // The window, for binding the control to this object.
    CWnd& Window() { return *this; }

    // Replaces every entry by the page's lines, optionally all selected,
    // drawing once at the end instead of after every entry.
    void SetEntries(varnelle::SourcePage page, BOOL bSelectAll);

    // The same in parts, for a page too big to add between two messages:
    // BeginEntries empties the list, reserves room for the page and stops
    // its drawing (turning drawing back on costs a pass over every entry
    // in some list boxes, so it stays off until the end),
    // AddEntriesUntil adds the next entries until the tick count reaches
    // deadline (at least a few) and tells whether all are in, and
    // EndEntries selects them if asked and draws the list.
    void BeginEntries(varnelle::SourcePage page);
    bool AddEntriesUntil(ULONGLONG deadline);
    void EndEntries(BOOL bSelectAll);
    // How many of the page's entries are in the list so far, and of how many.
    size_t EntriesAdded() const { return m_nextEntry; }
    size_t EntriesToAdd() const { return m_pending.lines.size(); }
    // Empties the list and drops the page.
    void Clear();

    // The page the list shows: its entries in item order, their flags and
    // how it is shown.
    const varnelle::SourcePage& Page() const { return m_page; }
    const varnelle::LineList& Entries() const { return m_page.lines; }

private:
    void AddNextEntry();
    // Moves entry into the store once the list box has taken shown.
    void AddEntry(std::string& entry, const std::string& shown, bool endsLine);

    varnelle::SourcePage m_page;
    varnelle::SourcePage m_pending;  // the page being added; its added lines are moved out
    size_t m_nextEntry = 0;
    // A UTF-8 character that a long line's piece cuts is shown whole at the
    // start of the next piece: the bytes carried over.
    std::string m_cut;
};
