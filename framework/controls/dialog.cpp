#include "framework/controls/dialog.h"

#include <algorithm>

#include "framework/base/module_state.h"

INT_PTR CDialog::DoModal() {
    CWnd* pOwner = m_pParentWnd;
    if (!pOwner)
        pOwner = AfxGetMainWnd();
    HWND hWndOwner = pOwner ? pOwner->m_hWnd : nullptr;
    // The system's modal loop disables the owner while the dialog is up,
    // turns Enter and Esc into IDOK and IDCANCEL and the close box into
    // IDCANCEL.
    SetWindowBeingCreated(this);
    INT_PTR result = ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate),
                                       hWndOwner, &CDialog::DialogProc, 0);
    SetWindowBeingCreated(nullptr);
    return result;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT, WPARAM, LPARAM) {
    // The first message binds the window to its object; from then on the
    // object's procedure sees every message first and leaves the rest to
    // the dialog manager, which ends up here.
    if (!FromHandlePermanent(hWnd))
        HookWindowBeingCreated(hWnd);
    return FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    if (message == WM_COMMAND && (lParam == 0 || HIWORD(wParam) == BN_CLICKED)) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return 0;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::CenterWindow(HWND hWndAlternateOwner) {
    HWND hWndCenter = hWndAlternateOwner ? hWndAlternateOwner : ::GetWindow(m_hWnd, GW_OWNER);
    RECT area{};
    if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // Kept on the screen the owner is on.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (::GetMonitorInfoA(::MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        x = std::max<int>(work.left, std::min<int>(x, work.right - width));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
