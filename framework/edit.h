// CEdit: wraps an edit control's messages.
#pragma once

#include "wnd.h"

class CEdit : public CWnd {
public:
    void SetSel(int nStartChar, int nEndChar);
    void Copy();
};
