/*
 * Handlers are found by walking the chain of message maps from the object's own map through each
 * base map. OnCmdMsg chooses the entry kind from the notification code and calls the entry's thunk
 * unless only a yes-or-no answer is asked for.
 */
#include "framework/base/cmd_target.h"

const MessageMap* CCmdTarget::GetMessageMap() const {
    // The root map has no entries and no base, which ends every chain.
    static const MessageMap map{nullptr, nullptr, 0};
    return &map;
}

const MessageMapEntry* CCmdTarget::FindEntry(EntryKind kind, UINT id, int code) const {
    // Derived maps are searched first, so their entries shadow the base maps' entries.
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (std::size_t i = 0; i < map->count; ++i) {
            if (map->entries[i].Matches(kind, id, code))
                return &map->entries[i];
        }
    }
    return nullptr;
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const {
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (std::size_t i = 0; i < map->count; ++i) {
            const MessageMapEntry& entry = map->entries[i];
            if (entry.kind == EntryKind::Message && entry.message == message)
                return &entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    HandlerCall call;
    call.id = nID;
    call.pCmdUI = pCmdUI;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        const MessageMapEntry* entry = FindEntry(EntryKind::CommandUpdate, nID, nCode);
        if (entry && pCmdUI)
            entry->thunk(this, call);
        // TRUE whenever an update entry exists, even when there was no pCmdUI to call it with.
        return entry != nullptr;
    }
    // CN_HAS_HANDLER looks up the handler as CN_COMMAND but never calls it.
    const int code = nCode == CN_HAS_HANDLER ? CN_COMMAND : nCode;
    const MessageMapEntry* entry = FindEntry(EntryKind::Command, nID, code);
    if (!entry)
        entry = FindEntry(EntryKind::CommandRange, nID, code);
    if (entry && nCode != CN_HAS_HANDLER)
        entry->thunk(this, call);
    return entry != nullptr;
}
