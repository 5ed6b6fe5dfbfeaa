// Message maps: static tables that bind a window message, or a command with
// its notification code, to a member function without arguments or result.
#pragma once

#include <windows.h>

#include <cstddef>

class CCmdTarget;

using MessageHandler = void (CCmdTarget::*)();

struct MessageMapEntry {
    // Written as {message, id, code, &Class::Handler}; for a message other
    // than WM_COMMAND the id and code are 0.
    template <class Class>
    MessageMapEntry(UINT message_, UINT id_, UINT code_, void (Class::*handler_)())
        : message(message_), id(id_), code(code_), handler(static_cast<MessageHandler>(handler_)) {}

    UINT message;
    UINT id;
    UINT code;
    MessageHandler handler;
};

struct MessageMap {
    const MessageMap* base;  // the map looked in next; null ends the chain
    const MessageMapEntry* entries;
    std::size_t count;
};

// A map over a static table: MakeMessageMap(Base::GetMessageMap(), entries).
template <std::size_t N>
MessageMap MakeMessageMap(const MessageMap* base, const MessageMapEntry (&entries)[N]) {
    return MessageMap{base, entries, N};
}
