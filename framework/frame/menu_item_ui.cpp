/*
 * Each menu item is addressed by its position in the pop-up. UpdateMenu walks one pop-up, makes a
 * CMenuItemUI for every command item and lets DoUpdate route it from pTarget, so update handlers
 * gray, check or rename it in place.
 */
#include "framework/frame/menu_item_ui.h"

void CMenuItemUI::Enable(BOOL bOn) {
    ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CMenuItemUI::SetCheck(int nCheck) {
    ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuItemUI::SetText(LPCSTR lpszText) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    // Only MIIM_STRING is set, so the item's type, state and id stay as they are.
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPSTR>(lpszText);
    ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

void CMenuItemUI::UpdateMenu(HMENU hMenu, CCmdTarget* pTarget) {
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(hMenu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // a separator or a pop-up
        CMenuItemUI item(hMenu, static_cast<UINT>(i), id);
        item.DoUpdate(pTarget, TRUE);
    }
}
