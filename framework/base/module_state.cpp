/*
 * Keeps the current application object and the resource module in two process-wide globals, with
 * fallbacks when either is unset.
 */
#include "framework/base/module_state.h"

#include "framework/base/win_thread.h"

namespace {

CWinThread* g_pThread = nullptr;
HINSTANCE g_hResource = nullptr;

}  // namespace

namespace module_state {

void SetThread(CWinThread* pThread) {
    g_pThread = pThread;
}

}  // namespace module_state

CWinThread* AfxGetThread() {
    return g_pThread;
}

CWnd* AfxGetMainWnd() {
    return g_pThread ? g_pThread->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    // Before the application object exists or sets m_hInstance, the executable's own module
    // answers.
    return g_pThread && g_pThread->m_hInstance ? g_pThread->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    // Unset, resources come from the instance handle.
    return g_hResource ? g_hResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    g_hResource = hInstResource;
}
