/*
 * Selects a range of an edit control's text and copies the selection to the clipboard.
 */
#include "framework/controls/edit.h"

void CEdit::SetSel(int nStartChar, int nEndChar) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
}

void CEdit::Copy() {
    SendMessage(WM_COPY);
}
