/*
 * Sets an item's state through the command route, enabling it only when a handler exists.
 */
#include "framework/frame/cmd_ui.h"

#include "framework/base/cmd_target.h"

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this))
        return;
    if (bDisableIfNoHandler)
        Enable(pTarget->OnCmdMsg(m_nID, CN_HAS_HANDLER, this));
}
