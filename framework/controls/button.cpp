/*
 * Sets and reads a button's check state by sending messages to its control.
 */
#include "framework/controls/button.h"

void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
