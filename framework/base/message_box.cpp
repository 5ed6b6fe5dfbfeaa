/*
 * Shows the framework's message boxes. The resource-id form loads its text and hands it to the
 * text form, which takes the owner and caption from the application object.
 */
#include "framework/base/message_box.h"

#include "framework/base/resource_string.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"
#include "framework/base/wnd.h"

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    if ((nType & MB_ICONMASK) == 0)
        nType |= MB_ICONEXCLAMATION;
    CWinThread* pApp = AfxGetThread();
    HWND hWndOwner = nullptr;
    // A missing or hidden main window gives no owner, so the box stands on its own.
    if (pApp && pApp->m_pMainWnd && ::IsWindowVisible(pApp->m_pMainWnd->m_hWnd))
        hWndOwner = pApp->m_pMainWnd->m_hWnd;
    const char* caption = pApp ? pApp->m_strAppName.GetString() : nullptr;
    return ::MessageBoxA(hWndOwner, lpszText, caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    // The default help id of -1 stands for the prompt's own id.
    return AfxMessageBox(LoadResourceString(nIDPrompt), nType,
                         nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
