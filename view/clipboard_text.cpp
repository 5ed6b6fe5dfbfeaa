#include "clipboard_text.h"

#include <cstring>
#include <limits>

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

// A movable global block of the UTF-16 text of size bytes with its NUL;
// null when there is no memory for it or the text is too long for one
// conversion.
HGLOBAL GlobalWideFromUtf8(const char* bytes, size_t size) {
    if (size >= static_cast<size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    const int byteCount = static_cast<int>(size);
    const int length = size == 0 ? 0 : ::MultiByteToWideChar(CP_UTF8, 0, bytes, byteCount, nullptr, 0);
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, (static_cast<size_t>(length) + 1) * sizeof(WCHAR));
    auto* text = hText ? static_cast<WCHAR*>(::GlobalLock(hText)) : nullptr;
    if (!text) {
        if (hText)
            ::GlobalFree(hText);
        return nullptr;
    }
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, bytes, byteCount, text, length);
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

BOOL WriteClipboardUtf8Text(HWND hWndOwner, std::string&& bytes) {
    const size_t size = bytes.size();
    HGLOBAL hBytes = GlobalCopy(bytes.c_str(), size + 1);
    // The copy is all that is needed from here on.
    std::string().swap(bytes);
    const char* copy = hBytes ? static_cast<const char*>(::GlobalLock(hBytes)) : nullptr;
    HGLOBAL hText = copy ? GlobalWideFromUtf8(copy, size) : nullptr;
    if (copy)
        ::GlobalUnlock(hBytes);
    return StoreAllOnClipboard(hWndOwner, hBytes, hText);
}
