// Plain text (CF_TEXT) on the clipboard, as exact bytes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The clipboard's text up to its NUL; nothing when there is none or the
// clipboard cannot be opened.
std::optional<std::string> ReadClipboardText(HWND hWndOwner);

// Makes text the clipboard's only content; FALSE when it could not.
BOOL WriteClipboardText(HWND hWndOwner, const std::string& text);
