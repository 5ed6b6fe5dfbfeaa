// Message maps: static tables that bind window messages, commands,
// command-update queries and notifications to member functions.
//
// Each entry is made by one small template that takes the handler as a
// template argument, so the table stays typed without casts:
//
//   MessageEntry<WM_CREATE, &CMyFrame::OnCreate>()       int OnCreate(LPCREATESTRUCTA)
//   CommandEntry<&CMyView::OnBrowse>(IDC_BROWSE)          void OnBrowse()
//   CommandRangeEntry<&CMyApp::OnRecent>(first, last)     void OnRecent(UINT nID)
//   UpdateEntry<&CMyFrame::OnUpdateBar>(first, last)      void OnUpdateBar(CCmdUI* pCmdUI)
//   NotifyEntry<&CMyFrame::OnTip>(TTN_GETDISPINFOA, f, l) void OnTip(NMHDR* pNMHDR, LRESULT* pResult)
//
// A message handler gets the message's parameters as MessageArgs below
// unpacks them, or (WPARAM, LPARAM) for a message without an unpacking, or
// nothing; what it returns is the message's result.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <type_traits>

class CCmdTarget;
class CCmdUI;

// Command codes beside the control notification codes. Menus, buttons and
// accelerators all arrive as CN_COMMAND.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;  // asks the update handler, with a CCmdUI
constexpr int CN_HAS_HANDLER = -2;        // asks only whether a command handler exists

enum class EntryKind { Message, Command, CommandRange, CommandUpdate, Notify };

// What a handler is called with; each kind reads its own fields.
struct HandlerCall {
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CCmdUI* pCmdUI = nullptr;
    NMHDR* pNMHDR = nullptr;
    LRESULT* pResult = nullptr;
};

using HandlerThunk = LRESULT (*)(CCmdTarget* target, const HandlerCall& call);

struct MessageMapEntry {
    EntryKind kind;
    UINT message;  // the window message of a Message entry
    int code;      // command or notification code
    UINT firstId;
    UINT lastId;
    HandlerThunk thunk;

    bool Matches(EntryKind k, UINT id, int c) const {
        return kind == k && code == c && firstId <= id && id <= lastId;
    }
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

namespace message_map_detail {

template <class Member>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};

// Runs f(args...) and gives its result as an LRESULT; void gives 0.
template <class F, class... A>
LRESULT ResultOf(F&& f, A... args) {
    using R = decltype(f(args...));
    if constexpr (std::is_void_v<R>) {
        f(args...);
        return 0;
    } else if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<LRESULT>(f(args...));
    } else {
        return static_cast<LRESULT>(f(args...));
    }
}

template <auto handler>
auto* ObjectOf(CCmdTarget* target) {
    return static_cast<typename MemberOf<decltype(handler)>::Class*>(target);
}

}  // namespace message_map_detail

// How a message's parameters reach its handler. Without a specialisation
// the handler takes nothing or (WPARAM, LPARAM).
template <UINT message>
struct MessageArgs {
    template <class F>
    static LRESULT Call(F&& f, WPARAM wParam, LPARAM lParam) {
        if constexpr (std::is_invocable_v<F>)
            return message_map_detail::ResultOf(f);
        else
            return message_map_detail::ResultOf(f, wParam, lParam);
    }
};

template <>
struct MessageArgs<WM_CREATE> {
    template <class F>
    static LRESULT Call(F&& f, WPARAM, LPARAM lParam) {
        return message_map_detail::ResultOf(f, reinterpret_cast<LPCREATESTRUCTA>(lParam));
    }
};

template <>
struct MessageArgs<WM_SIZE> {  // (size type, client width, client height)
    template <class F>
    static LRESULT Call(F&& f, WPARAM wParam, LPARAM lParam) {
        return message_map_detail::ResultOf(f, static_cast<UINT>(wParam),
                                            static_cast<int>(static_cast<short>(LOWORD(lParam))),
                                            static_cast<int>(static_cast<short>(HIWORD(lParam))));
    }
};

template <>
struct MessageArgs<WM_DROPFILES> {
    template <class F>
    static LRESULT Call(F&& f, WPARAM wParam, LPARAM) {
        return message_map_detail::ResultOf(f, reinterpret_cast<HDROP>(wParam));
    }
};

template <>
struct MessageArgs<WM_INITMENUPOPUP> {  // (menu, its index, whether it is the window menu)
    template <class F>
    static LRESULT Call(F&& f, WPARAM wParam, LPARAM lParam) {
        return message_map_detail::ResultOf(f, reinterpret_cast<HMENU>(wParam),
                                            static_cast<UINT>(LOWORD(lParam)),
                                            static_cast<BOOL>(HIWORD(lParam)));
    }
};

template <>
struct MessageArgs<WM_MENUSELECT> {  // (item id or index, MF_ flags, menu)
    template <class F>
    static LRESULT Call(F&& f, WPARAM wParam, LPARAM lParam) {
        return message_map_detail::ResultOf(f, static_cast<UINT>(LOWORD(wParam)),
                                            static_cast<UINT>(HIWORD(wParam)),
                                            reinterpret_cast<HMENU>(lParam));
    }
};

template <>
struct MessageArgs<WM_SETFOCUS> {  // (the window that lost the focus)
    template <class F>
    static LRESULT Call(F&& f, WPARAM wParam, LPARAM) {
        return message_map_detail::ResultOf(f, reinterpret_cast<HWND>(wParam));
    }
};

template <UINT message, auto handler>
LRESULT InvokeMessage(CCmdTarget* target, const HandlerCall& call) {
    auto* object = message_map_detail::ObjectOf<handler>(target);
    // The return type makes the call's arity testable (std::is_invocable).
    auto run = [object](auto... args) -> decltype((object->*handler)(args...)) {
        return (object->*handler)(args...);
    };
    return MessageArgs<message>::Call(run, call.wParam, call.lParam);
}

template <auto handler>
LRESULT InvokeCommand(CCmdTarget* target, const HandlerCall&) {
    (message_map_detail::ObjectOf<handler>(target)->*handler)();
    return 0;
}

template <auto handler>
LRESULT InvokeCommandRange(CCmdTarget* target, const HandlerCall& call) {
    (message_map_detail::ObjectOf<handler>(target)->*handler)(call.id);
    return 0;
}

template <auto handler>
LRESULT InvokeUpdate(CCmdTarget* target, const HandlerCall& call) {
    (message_map_detail::ObjectOf<handler>(target)->*handler)(call.pCmdUI);
    return 0;
}

template <auto handler>
LRESULT InvokeNotify(CCmdTarget* target, const HandlerCall& call) {
    (message_map_detail::ObjectOf<handler>(target)->*handler)(call.pNMHDR, call.pResult);
    return 0;
}

template <UINT message, auto handler>
constexpr MessageMapEntry MessageEntry() {
    return {EntryKind::Message, message, 0, 0, 0, &InvokeMessage<message, handler>};
}

// code: the control notification code of a button or other control;
// menus, toolbar buttons and accelerators send CN_COMMAND.
template <auto handler>
constexpr MessageMapEntry CommandEntry(UINT id, int code = CN_COMMAND) {
    return {EntryKind::Command, 0, code, id, id, &InvokeCommand<handler>};
}

template <auto handler>
constexpr MessageMapEntry CommandRangeEntry(UINT firstId, UINT lastId, int code = CN_COMMAND) {
    return {EntryKind::CommandRange, 0, code, firstId, lastId, &InvokeCommandRange<handler>};
}

template <auto handler>
constexpr MessageMapEntry UpdateEntry(UINT firstId, UINT lastId = 0) {
    return {EntryKind::CommandUpdate, 0, CN_UPDATE_COMMAND_UI, firstId,
            lastId ? lastId : firstId, &InvokeUpdate<handler>};
}

// A WM_NOTIFY with this code from a control whose id lies in the range.
template <auto handler>
constexpr MessageMapEntry NotifyEntry(int code, UINT firstId, UINT lastId = 0) {
    return {EntryKind::Notify, WM_NOTIFY, code, firstId, lastId ? lastId : firstId,
            &InvokeNotify<handler>};
}
