// Running the form's messages as its message loop would, for the form's
// benchmarks, timing how long the window was kept from answering.
#pragma once

#include <windows.h>

#include <chrono>

// The longest time one message took, and which message it was.
struct Longest {
    double ms = 0;
    UINT message = 0;
};

// Handles messages until done says yes.
template <class Done>
Longest PumpUntil(Done done) {
    Longest longest;
    MSG msg;
    while (!done()) {
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > longest.ms)
            longest = Longest{ms, msg.message};
    }
    return longest;
}
