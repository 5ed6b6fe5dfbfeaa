// WaitCursor: the hourglass for as long as the object lives, as Windows
// programs show it while they are busy and take no input.
#pragma once

#include <windows.h>

class WaitCursor {
public:
    WaitCursor() : m_hPrevious(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_hPrevious); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_hPrevious;
};
