#pragma once
#include <windows.h>

// Asks `done` every few milliseconds until it says yes or `timeoutMs` has
// passed; returns its last answer. Every wait of the tests goes through here,
// so none of them can hang.
template <typename Predicate>
bool WaitUntil(Predicate done, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return done();
    Sleep(25);
  }
}
