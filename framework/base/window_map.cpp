#include "framework/base/window_map.h"

#include <unordered_map>

namespace {

// Windows belong to the thread that made them, and so does this table.
std::unordered_map<HWND, WindowBinding>& Table() {
    thread_local std::unordered_map<HWND, WindowBinding> table;
    return table;
}

}  // namespace

namespace window_map {

void Bind(HWND hWnd, CWnd* pWnd, WNDPROC pfnSuper) {
    Table()[hWnd] = WindowBinding{pWnd, pfnSuper};
}

bool Find(HWND hWnd, WindowBinding* pBinding) {
    auto found = Table().find(hWnd);
    if (found == Table().end())
        return false;
    *pBinding = found->second;
    return true;
}

void ForgetObject(HWND hWnd) {
    auto found = Table().find(hWnd);
    if (found != Table().end())
        found->second.pWnd = nullptr;
}

void Unbind(HWND hWnd) {
    Table().erase(hWnd);
}

}  // namespace window_map
