/*
 * Dispatch walks a chain of static message maps from the target's own map through each base,
 * running the first handler whose message, id and code all match, so a derived entry shadows a
 * base one.
 */
#include "cmd_target.h"

const MessageMap* CCmdTarget::GetMessageMap() const {
    // The root map is empty with no base, so a target without its own map dispatches nothing and
    // OnCmdMsg returns FALSE.
    static const MessageMap map{nullptr, nullptr, 0};
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    return DispatchToMap(WM_COMMAND, nID, static_cast<UINT>(nCode));
}

BOOL CCmdTarget::DispatchToMap(UINT message, UINT id, UINT code) {
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (std::size_t i = 0; i < map->count; ++i) {
            const MessageMapEntry& entry = map->entries[i];
            if (entry.message == message && entry.id == id && entry.code == code) {
                (this->*entry.handler)();
                return TRUE;
            }
        }
    }
    return FALSE;
}
