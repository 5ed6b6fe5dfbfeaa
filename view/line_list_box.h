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
    void SetEntries(const varnelle::SourcePage& page, BOOL bSelectAll);

    // The page the list shows: its entries in item order, their flags and
    // how it is shown.
    const varnelle::SourcePage& Page() const { return m_page; }
    const varnelle::LineList& Entries() const { return m_page.lines; }

private:
    void AddEntry(const std::string& entry, const std::string& shown, bool endsLine);

    varnelle::SourcePage m_page;
};
