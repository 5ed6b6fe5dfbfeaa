/*
 * Formats a message-table entry with string inserts. The system allocates the text, which is
 * copied into a CString and then freed.
 */
#include "framework/base/resource_message.h"

#include <vector>

#include "framework/base/module_state.h"

CString FormatResourceMessage(DWORD nID, std::initializer_list<LPCSTR> arguments) {
    std::vector<DWORD_PTR> inserts;
    // A null argument goes in as an empty string, so its insert never reads through a null
    // pointer.
    for (LPCSTR argument : arguments)
        inserts.push_back(reinterpret_cast<DWORD_PTR>(argument ? argument : ""));
    // FormatMessageA allocates the buffer and stores its address here. With ARGUMENT_ARRAY, %1 is
    // the first pointer in inserts.
    char* text = nullptr;
    // Language 0: the user's language where the table has it, else any.
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY,
        AfxGetResourceHandle(), nID, 0, reinterpret_cast<LPSTR>(&text), 0,
        inserts.empty() ? nullptr : reinterpret_cast<va_list*>(inserts.data()));
    // A zero length, as for an unknown id, gives an empty string.
    CString result = length && text ? CString(text, static_cast<int>(length)) : CString();
    if (text)
        ::LocalFree(text);
    return result;
}
