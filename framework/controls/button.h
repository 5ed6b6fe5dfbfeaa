// CButton: wraps a button control's messages.
#pragma once

#include "framework/base/wnd.h"

class CButton : public CWnd {
public:
    void SetCheck(int nCheck);
    int GetCheck() const;
};
