/*
 * Reads texts as UTF-16, from another process's windows and list boxes through messages sent with
 * a time limit, and from the clipboard. Ask returns -1 when a message fails or times out, and each
 * reader treats that as no text. ReadClipboard polls TryReadClipboard through WaitUntil, because
 * the text may arrive only some time after the call.
 */
#include "unicode_probe.h"

#include <cwchar>

#include "polling.h"

namespace unicode {
namespace {

const UINT kMessageTimeoutMs = 10000;
const DWORD kClipboardTimeoutMs = 10000;

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &answer))
    return -1;
  return static_cast<LRESULT>(answer);
}

bool TryReadClipboard(std::wstring* text) {
  // A missing format and a clipboard that cannot be opened both give false, so the polling caller
  // simply tries again.
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr)) return false;
  bool read = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // wcsnlen is bounded by the block's size, so a block without a NUL still stops at its end.
      text->assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
      GlobalUnlock(data);
      read = true;
    }
  }
  CloseClipboard();
  return read;
}

}  // namespace

std::wstring FromUtf8(const std::string& bytes) {
  // The first call only measures the result; invalid or empty input gives 0 and so an empty
  // string.
  const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], length);
  return text;
}

std::vector<std::wstring> FromUtf8(const std::vector<std::string>& lines) {
  std::vector<std::wstring> texts;
  for (const std::string& line : lines) texts.push_back(FromUtf8(line));
  return texts;
}

std::wstring TextOf(HWND window) {
  const LRESULT length = Ask(window, WM_GETTEXTLENGTH);
  if (length <= 0) return std::wstring();
  // One more character holds the NUL that WM_GETTEXT writes. A length of 5 gives a 6-character
  // buffer, and the copied count of 5 then trims it back.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

std::vector<std::wstring> ListEntries(HWND listBox) {
  std::vector<std::wstring> entries;
  const LRESULT count = Ask(listBox, LB_GETCOUNT);
  for (int i = 0; i < count; ++i) {
    const LRESULT length = Ask(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i));
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const LRESULT copied = Ask(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
    // A failed LB_GETTEXT leaves an empty entry rather than dropping it, so indices still line up
    // with the list box.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    entries.push_back(text);
  }
  return entries;
}

bool ReadClipboard(std::wstring* text) {
  return WaitUntil([text] { return TryReadClipboard(text); }, kClipboardTimeoutMs);
}

}  // namespace unicode
