// CListBox: wraps a list box control's messages.
#pragma once

#include "framework/base/wnd.h"

class CListBox : public CWnd {
public:
    int GetCount() const;
    int GetTextLen(int nIndex) const;
    void GetText(int nIndex, CString& rString) const;
    int AddString(LPCSTR lpszItem);
    void ResetContent();
    // Reserves room for nItems entries holding nBytes of text in all.
    int InitStorage(int nItems, UINT nBytes);
    int GetSel(int nIndex) const;
    // nIndex -1 selects or deselects every entry.
    int SetSel(int nIndex, BOOL bSelect = TRUE);
};
