// Text on the clipboard: plain text (CF_TEXT) as exact bytes, and with it,
// for a page that is not in the ANSI code page, its Unicode text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The clipboard's text up to its NUL; nothing when there is none or the
// clipboard cannot be opened.
std::optional<std::string> ReadClipboardText(HWND hWndOwner);

// Makes text the clipboard's only content; FALSE when it could not.
BOOL WriteClipboardText(HWND hWndOwner, const std::string& text);

// Makes UTF-8 bytes the clipboard's CF_TEXT and their characters its
// CF_UNICODETEXT, and nothing else its content, so that neither is made
// from the other in the ANSI code page. The characters are decoded straight
// into the clipboard's block and the bytes let go once copied, so that a
// huge text is not held once more on the way. FALSE when it could not.
BOOL WriteClipboardUtf8Text(HWND hWndOwner, std::string&& bytes);

// Text made ready for the clipboard, on any thread: the movable blocks that
// the clipboard takes, its bytes for CF_TEXT and, for UTF-8 text, its
// characters for CF_UNICODETEXT. The blocks not handed to the clipboard go
// with the object.
class ClipboardTexts {
public:
    ClipboardTexts() = default;
    // The text the pieces make in order. Each piece is let go once copied,
    // so that a huge text is not held once more on the way.
    ClipboardTexts(std::vector<std::string>&& pieces, bool isUtf8);
    ~ClipboardTexts();
    ClipboardTexts(ClipboardTexts&& other) noexcept;
    ClipboardTexts& operator=(ClipboardTexts&& other) noexcept;

    // Whether there was memory for the blocks.
    bool IsReady() const { return m_hBytes && (m_hText || !m_isUtf8); }
    // The text's bytes.
    size_t Size() const { return m_size; }
    // Makes them the clipboard's only content; FALSE when it could not.
    // They are the clipboard's, or gone, afterwards.
    BOOL Store(HWND hWndOwner);

private:
    void Free();

    HGLOBAL m_hBytes = nullptr;
    HGLOBAL m_hText = nullptr;
    size_t m_size = 0;
    bool m_isUtf8 = false;
};
