// CLineListBox: a list box whose entries keep their exact bytes.
//
// A list box holds its text as UTF-16 and converts ANSI text with the ANSI
// code page on the way in and out, so bytes that are no valid text there
// (a UTF-8 page under code page 932, a lead byte just before a line feed)
// would not come back as they went in. The bytes of every entry are kept
// here in item order; the list box shows their ANSI conversion and keeps
// the selection.
#pragma once

#include <string>

#include "list_box.h"
#include "source_reader.h"

class CLineListBox : public CListBox {
public:
    int AddString(const std::string& entry);
    void ResetContent();
    int GetTextLen(int nIndex) const;
    void GetText(int nIndex, CString& rString) const;

    // Replaces every entry by lines, optionally all selected, drawing once
    // at the end instead of after every entry.
    void SetEntries(const varnelle::LineList& lines, BOOL bSelectAll);

    // The entries in item order.
    const varnelle::LineList& Entries() const { return m_entries; }

private:
    varnelle::LineList m_entries;
};
