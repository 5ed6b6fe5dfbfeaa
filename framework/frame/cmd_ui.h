// CCmdUI: one menu item, toolbar button or status bar pane whose state the
// handler of its command decides: enabled, checked, text.
#pragma once

#include <windows.h>

class CCmdTarget;

class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    UINT m_nID;

    virtual void Enable(BOOL bOn = TRUE) = 0;
    // 0 unchecked, 1 checked.
    virtual void SetCheck(int nCheck = 1) = 0;
    virtual void SetText(LPCSTR lpszText) = 0;

    // Asks the route from pTarget for the state. When no update handler
    // answers and bDisableIfNoHandler is set, the item is enabled exactly
    // when some target handles the command.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};
