// Text on the clipboard: plain text (CF_TEXT) as exact bytes, and with it,
// for a page that is not in the ANSI code page, its Unicode text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The clipboard's text up to its NUL; nothing when there is none or the
// clipboard cannot be opened.
std::optional<std::string> ReadClipboardText(HWND hWndOwner);

// Makes text the clipboard's only content; FALSE when it could not.
BOOL WriteClipboardText(HWND hWndOwner, const std::string& text);

// Makes bytes the clipboard's CF_TEXT and text its CF_UNICODETEXT, and
// nothing else its content, so that neither is made from the other in the
// ANSI code page; FALSE when it could not.
BOOL WriteClipboardTexts(HWND hWndOwner, const std::string& bytes, const std::wstring& text);

// Makes UTF-8 bytes the clipboard's CF_TEXT and their characters its
// CF_UNICODETEXT, decoded straight into the clipboard's block; the bytes
// are let go once copied, so that a huge text is not held once more on
// the way. FALSE when it could not.
BOOL WriteClipboardUtf8Text(HWND hWndOwner, std::string&& bytes);
