#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Texts of another process's controls and of the clipboard as UTF-16, the
// way the screen shows them, for pages that are not in the ANSI code page.
namespace unicode {

std::wstring FromUtf8(const std::string& bytes);
std::vector<std::wstring> FromUtf8(const std::vector<std::string>& lines);

std::wstring TextOf(HWND window);
std::vector<std::wstring> ListEntries(HWND listBox);
// Waits until Unicode text is on the clipboard; false when none comes in time.
bool ReadClipboard(std::wstring* text);

}  // namespace unicode
