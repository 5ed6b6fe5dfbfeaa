// CCmdTarget: the root of everything that can receive messages and commands
// through a message map.
#pragma once

#include "framework/base/message_map.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Offers command nID to this target and, in overrides, to the targets
    // it routes to. nCode is a control notification code or CN_COMMAND (the
    // handler runs), CN_UPDATE_COMMAND_UI (the update handler runs with
    // pCmdUI) or CN_HAS_HANDLER (nothing runs). FALSE when nobody answered.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI = nullptr);

protected:
    virtual const MessageMap* GetMessageMap() const;

    // The first entry of this kind in the map chain that takes id and code.
    const MessageMapEntry* FindEntry(EntryKind kind, UINT id, int code) const;
    // The entry of a window message, if any.
    const MessageMapEntry* FindMessageEntry(UINT message) const;
};
