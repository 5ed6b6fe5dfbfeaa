// CDialog: a modal dialog box made from a dialog template.
#pragma once

#include "framework/base/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

    // Shows the dialog with its owner disabled until it ends; IDOK or
    // IDCANCEL as it ended, -1 when it could not be made. Without a parent
    // the owner is the application's main window.
    virtual INT_PTR DoModal();

    // Binds the controls and centres the dialog over its owner; TRUE lets
    // the dialog manager put the focus on the first control.
    virtual BOOL OnInitDialog();
    // OK and Enter: take the data from the controls, then end with IDOK.
    virtual void OnOK();
    // Cancel, Esc and the close box: end with IDCANCEL.
    virtual void OnCancel();

    void EndDialog(int nResult);
    // Centres this window over hWndAlternateOwner, or its owner, or the screen.
    void CenterWindow(HWND hWndAlternateOwner = nullptr);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
