/*
 * Wraps list box messages; GetText sizes its buffer from the item's text length before fetching
 * the text.
 */
#include "framework/controls/list_box.h"

#include <string>

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

int CListBox::GetTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}

void CListBox::GetText(int nIndex, CString& rString) const {
    int length = GetTextLen(nIndex);
    // LB_ERR (-1) for an index out of range gives an empty string.
    if (length < 0) {
        rString.Empty();
        return;
    }
    // One extra byte holds the terminating NUL the control writes: "abc" has length 3, gets a
    // 4-byte buffer, copied is 3, and the string is cut back to 3.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data())));
    // A negative result (LB_ERR) leaves an empty string rather than a negative size.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    rString = CString(std::move(text));
}

int CListBox::AddString(LPCSTR lpszItem) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}

int CListBox::InitStorage(int nItems, UINT nBytes) {
    return static_cast<int>(SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(nItems), nBytes));
}

int CListBox::GetSel(int nIndex) const {
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
    // The selection flag goes in wParam and the index in lParam, so -1 reaches the control as
    // every entry.
    return static_cast<int>(SendMessage(LB_SETSEL, bSelect, nIndex));
}

