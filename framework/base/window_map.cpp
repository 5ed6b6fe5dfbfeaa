#include "framework/base/window_map.h"

#include <unordered_map>

namespace {

using Bindings = std::unordered_map<HWND, WindowBinding>;

// Windows belong to the thread that made them, and so does this table. It
// is made with the thread's first window and goes with its last, so that a
// thread's end has nothing to destroy: the mingw-w64 runtime's clean-up of
// thread-local objects at a thread's end is not to be relied on.
thread_local Bindings* t_bindings = nullptr;

}  // namespace

namespace window_map {

void Bind(HWND hWnd, CWnd* pWnd, WNDPROC pfnSuper, bool bUnicode) {
    if (!t_bindings)
        t_bindings = new Bindings;
    (*t_bindings)[hWnd] = WindowBinding{pWnd, pfnSuper, bUnicode};
}

bool Find(HWND hWnd, WindowBinding* pBinding) {
    if (!t_bindings)
        return false;
    auto found = t_bindings->find(hWnd);
    if (found == t_bindings->end())
        return false;
    *pBinding = found->second;
    return true;
}

void ForgetObject(HWND hWnd) {
    if (!t_bindings)
        return;
    auto found = t_bindings->find(hWnd);
    if (found != t_bindings->end())
        found->second.pWnd = nullptr;
}

void Unbind(HWND hWnd) {
    if (!t_bindings)
        return;
    t_bindings->erase(hWnd);
    if (t_bindings->empty()) {
        delete t_bindings;
        t_bindings = nullptr;
    }
}

}  // namespace window_map
