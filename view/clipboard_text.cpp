#include "clipboard_text.h"

#include <cstring>
#include <string_view>
#include <utility>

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
HGLOBAL GlobalWideFromUtf8(std::string_view bytes) {
    const size_t length = varnelle::WideLengthOfUtf8(bytes);
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(WCHAR));
    auto* text = hText ? static_cast<WCHAR*>(::GlobalLock(hText)) : nullptr;
    if (!text) {
        if (hText)
            ::GlobalFree(hText);
        return nullptr;
    }
    varnelle::WriteWideFromUtf8(bytes, text, length);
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
    std::vector<std::string> pieces;
    pieces.push_back(std::move(bytes));
    return ClipboardTexts(std::move(pieces), true).Store(hWndOwner);
}

ClipboardTexts::ClipboardTexts(std::vector<std::string>&& pieces, bool isUtf8) : m_isUtf8(isUtf8) {
    for (const std::string& piece : pieces)
        m_size += piece.size();
    m_hBytes = ::GlobalAlloc(GMEM_MOVEABLE, m_size + 1);
    char* bytes = m_hBytes ? static_cast<char*>(::GlobalLock(m_hBytes)) : nullptr;
    if (!bytes) {
        Free();
        return;
    }
    char* at = bytes;
    for (std::string& piece : pieces) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
        std::string().swap(piece);  // the copy is all that is needed from here on
    }
    *at = '\0';
    if (isUtf8)
        m_hText = GlobalWideFromUtf8(std::string_view(bytes, m_size));
    ::GlobalUnlock(m_hBytes);
    if (isUtf8 && !m_hText)
        Free();
}

ClipboardTexts::~ClipboardTexts() {
    Free();
}

ClipboardTexts::ClipboardTexts(ClipboardTexts&& other) noexcept
    : m_hBytes(std::exchange(other.m_hBytes, nullptr)), m_hText(std::exchange(other.m_hText, nullptr)),
      m_size(other.m_size), m_isUtf8(other.m_isUtf8) {}

ClipboardTexts& ClipboardTexts::operator=(ClipboardTexts&& other) noexcept {
    if (this != &other) {
        Free();
        m_hBytes = std::exchange(other.m_hBytes, nullptr);
        m_hText = std::exchange(other.m_hText, nullptr);
        m_size = other.m_size;
        m_isUtf8 = other.m_isUtf8;
    }
    return *this;
}

BOOL ClipboardTexts::Store(HWND hWndOwner) {
    if (!IsReady())
        return FALSE;
    const HGLOBAL hBytes = std::exchange(m_hBytes, nullptr);
    const HGLOBAL hText = std::exchange(m_hText, nullptr);
    if (m_isUtf8)
        return StoreAllOnClipboard(hWndOwner, hBytes, hText);
    if (!::OpenClipboard(hWndOwner)) {
        ::GlobalFree(hBytes);
        return FALSE;
    }
    ::EmptyClipboard();
    const BOOL stored = StoreOnClipboard(CF_TEXT, hBytes);
    ::CloseClipboard();
    return stored;
}

void ClipboardTexts::Free() {
    if (m_hBytes)
        ::GlobalFree(std::exchange(m_hBytes, nullptr));
    if (m_hText)
        ::GlobalFree(std::exchange(m_hText, nullptr));
}
