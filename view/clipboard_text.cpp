#include "clipboard_text.h"

#include <cstring>

namespace {

// A movable global copy of size bytes, as the clipboard takes them.
HGLOBAL GlobalCopy(const void* data, size_t size) {
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void* copy = hData ? ::GlobalLock(hData) : nullptr;
    if (!copy) {
        if (hData)
            ::GlobalFree(hData);
        return nullptr;
    }
    std::memcpy(copy, data, size);
    ::GlobalUnlock(hData);
    return hData;
}

// Hands hData to the clipboard, which is open; frees it when refused.
BOOL StoreOnClipboard(UINT format, HGLOBAL hData) {
    if (::SetClipboardData(format, hData))
        return TRUE;
    ::GlobalFree(hData);  // still ours when the clipboard refused it
    return FALSE;
}

}  // namespace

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
    HGLOBAL hData = GlobalCopy(text.c_str(), text.size() + 1);
    if (!hData)
        return FALSE;
    if (!::OpenClipboard(hWndOwner)) {
        ::GlobalFree(hData);
        return FALSE;
    }
    ::EmptyClipboard();
    BOOL stored = StoreOnClipboard(CF_TEXT, hData);
    ::CloseClipboard();
    return stored;
}

BOOL WriteClipboardTexts(HWND hWndOwner, const std::string& bytes, const std::wstring& text) {
    HGLOBAL hBytes = GlobalCopy(bytes.c_str(), bytes.size() + 1);
    HGLOBAL hText = GlobalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    if (!hBytes || !hText || !::OpenClipboard(hWndOwner)) {
        if (hBytes)
            ::GlobalFree(hBytes);
        if (hText)
            ::GlobalFree(hText);
        return FALSE;
    }
    ::EmptyClipboard();
    BOOL stored = StoreOnClipboard(CF_UNICODETEXT, hText);
    stored = StoreOnClipboard(CF_TEXT, hBytes) && stored;
    ::CloseClipboard();
    return stored;
}
