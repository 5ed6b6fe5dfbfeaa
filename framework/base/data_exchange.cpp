/*
 * Attaches a dialog control's window to its member object, on the first exchange only.
 */
#include "framework/base/data_exchange.h"

#include "framework/base/wnd.h"

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd)
        return;
    rControl.Attach(::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC));
}
