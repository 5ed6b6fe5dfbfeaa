#include "clipboard_text.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "utf16_text.h"

namespace {

// A movable global block of size bytes, as the clipboard takes them, and its
// memory locked; neither when there is no memory for it.
std::pair<HGLOBAL, void*> LockedBlock(size_t size) {
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void* data = hData ? ::GlobalLock(hData) : nullptr;
    if (hData && !data) {
        ::GlobalFree(hData);
        hData = nullptr;
    }
    return {hData, data};
}

HGLOBAL GlobalCopy(const void* data, size_t size) {
    const auto [hData, copy] = LockedBlock(size);
    if (copy) {
        std::memcpy(copy, data, size);
        ::GlobalUnlock(hData);
    }
    return hData;
}

// Bytes' UTF-16 text with its NUL.
HGLOBAL GlobalWideFromUtf8(std::string_view bytes) {
    const size_t length = varnelle::WideLengthOfUtf8(bytes);
    const auto [hText, block] = LockedBlock((length + 1) * sizeof(WCHAR));
    if (auto* text = static_cast<WCHAR*>(block)) {
        varnelle::WriteWideFromUtf8(bytes, text, length);
        text[length] = L'\0';
        ::GlobalUnlock(hText);
    }
    return hText;
}

// Hands hData to the clipboard, which is open; frees it when refused.
BOOL StoreOnClipboard(UINT format, HGLOBAL hData) {
    if (::SetClipboardData(format, hData))
        return TRUE;
    ::GlobalFree(hData);  // still ours when the clipboard refused it
    return FALSE;
}

// Makes hBytes the clipboard's CF_TEXT and hText, when there is one, its
// CF_UNICODETEXT, and nothing else its content; frees what it could not
// hand over.
BOOL StoreAllOnClipboard(HWND hWndOwner, HGLOBAL hBytes, HGLOBAL hText) {
    if (!::OpenClipboard(hWndOwner)) {
        ::GlobalFree(hBytes);
        if (hText)
            ::GlobalFree(hText);
        return FALSE;
    }
    ::EmptyClipboard();
    BOOL stored = !hText || StoreOnClipboard(CF_UNICODETEXT, hText);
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
    return hData && StoreAllOnClipboard(hWndOwner, hData, nullptr);
}

BOOL WriteClipboardUtf8Text(HWND hWndOwner, std::string&& bytes) {
    std::vector<std::string> pieces;
    pieces.push_back(std::move(bytes));
    return ClipboardTexts(std::move(pieces), true).Store(hWndOwner);
}

ClipboardTexts::ClipboardTexts(std::vector<std::string>&& pieces, bool isUtf8) : m_isUtf8(isUtf8) {
    for (const std::string& piece : pieces)
        m_size += piece.size();
    const auto [hBytes, block] = LockedBlock(m_size + 1);
    m_hBytes = hBytes;
    if (!block)
        return;
    auto* bytes = static_cast<char*>(block);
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
    return StoreAllOnClipboard(hWndOwner, std::exchange(m_hBytes, nullptr), std::exchange(m_hText, nullptr));
}

void ClipboardTexts::Free() {
    if (m_hBytes)
        ::GlobalFree(std::exchange(m_hBytes, nullptr));
    if (m_hText)
        ::GlobalFree(std::exchange(m_hText, nullptr));
}
