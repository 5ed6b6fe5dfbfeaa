#include "clipboard_text.h"

#include <cstring>

std::optional<std::string> ReadClipboardText(HWND hWndOwner) {
    if (!::OpenClipboard(hWndOwner))
        return std::nullopt;
    std::optional<std::string> text;
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    if (const char* data = hData ? static_cast<const char*>(::GlobalLock(hData)) : nullptr) {
        size_t size = ::GlobalSize(hData);
        const void* end = std::memchr(data, '\0', size);
        text.emplace(data, end ? static_cast<const char*>(end) - data : size);
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return text;
}

BOOL WriteClipboardText(HWND hWndOwner, const std::string& text) {
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char* data = hData ? static_cast<char*>(::GlobalLock(hData)) : nullptr;
    if (!data) {
        if (hData)
            ::GlobalFree(hData);
        return FALSE;
    }
    std::memcpy(data, text.c_str(), text.size() + 1);
    ::GlobalUnlock(hData);
    if (!::OpenClipboard(hWndOwner)) {
        ::GlobalFree(hData);
        return FALSE;
    }
    ::EmptyClipboard();
    BOOL stored = ::SetClipboardData(CF_TEXT, hData) != nullptr;
    if (!stored)
        ::GlobalFree(hData);  // still ours when the clipboard refused it
    ::CloseClipboard();
    return stored;
}
