// CCmdTarget: the root of everything that can receive messages and commands
// through a message map.
#pragma once

#include "message_map.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler bound to command nID with notification nCode;
    // FALSE when this target has none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    virtual const MessageMap* GetMessageMap() const;

    // Runs the first handler in the map chain that matches; FALSE if none.
    BOOL DispatchToMap(UINT message, UINT id, UINT code);
};
