// CEdit: wraps an edit control's messages.
#pragma once

#include "framework/base/wnd.h"

class CEdit : public CWnd {
public:
    void SetSel(int nStartChar, int nEndChar);
    void Copy();
};
