// CMenuItemUI: the state of one item of a pop-up menu as its command's
// update handler sets it.
#pragma once

#include "framework/frame/cmd_ui.h"

class CMenuItemUI : public CCmdUI {
public:
    CMenuItemUI(HMENU hMenu, UINT nIndex, UINT nID) : CCmdUI(nID), m_hMenu(hMenu), m_nIndex(nIndex) {}

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCSTR lpszText) override;

    // Updates every command item of hMenu through the route from pTarget;
    // items whose command nobody handles are grayed.
    static void UpdateMenu(HMENU hMenu, CCmdTarget* pTarget);

private:
    HMENU m_hMenu;
    UINT m_nIndex;
};
