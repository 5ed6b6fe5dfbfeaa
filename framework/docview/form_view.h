// CFormView: a scroll view whose window and controls the dialog manager
// builds from a dialog template.
#pragma once

#include "framework/docview/scroll_view.h"

class CFormView : public CScrollView {
public:
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, FrameContent* pContent = nullptr) override;

    // Binds the controls (UpdateData(FALSE)), then has the view redrawn.
    void OnInitialUpdate() override;

    // Tab, arrow and mnemonic keys among the form's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

    UINT m_nIDTemplate;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
