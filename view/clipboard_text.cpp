#include "clipboard_text.h"

#include <cstring>

#include "utf16_text.h"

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

// A movable global block of bytes' UTF-16 text with its NUL; null when
// there is no memory for it.
HGLOBAL GlobalWideFromUtf8(const std::string& bytes) {
    const size_t length = varnelle::WideLengthOfUtf8(bytes);
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(WCHAR));
    auto* text = hText ? static_cast<WCHAR*>(::GlobalLock(hText)) : nullptr;
    if (!text) {
        if (hText)
            ::GlobalFree(hText);
        return nullptr;
    }
    varnelle::WriteWideFromUtf8(bytes, text);
    text[length] = L'\0';
    ::GlobalUnlock(hText);
    return hText;
}

// Makes the blocks the clipboard's only content; frees those it could not
// hand over.
BOOL StoreAllOnClipboard(HWND hWndOwner, HGLOBAL hBytes, HGLOBAL hText) {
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
    return StoreAllOnClipboard(hWndOwner, GlobalCopy(bytes.c_str(), bytes.size() + 1),
                               GlobalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
}

BOOL WriteClipboardUtf8Text(HWND hWndOwner, const std::string& bytes) {
    return StoreAllOnClipboard(hWndOwner, GlobalCopy(bytes.c_str(), bytes.size() + 1),
                               GlobalWideFromUtf8(bytes));
}
