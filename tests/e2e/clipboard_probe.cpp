/*
 * Empties and reads the system clipboard for end-to-end tests, retrying for up to ten seconds
 * because another process may hold it open or the text may not have arrived yet.
 */
#include "clipboard_probe.h"

#include <windows.h>

#include <cstring>

#include "polling.h"

namespace clipboard {
namespace {

const DWORD kTimeoutMs = 10000;

// Another process may hold the clipboard open for a moment.
bool Open() {
  return WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, kTimeoutMs);
}

bool TryRead(std::string* text) {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !Open()) return false;
  bool read = false;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      // strnlen bounds the length by the block's size, so data without a NUL stops at the block's
      // end.
      text->assign(bytes, strnlen(bytes, GlobalSize(data)));
      GlobalUnlock(data);
      read = true;
    }
  }
  CloseClipboard();
  return read;
}

}  // namespace

bool Clear() {
  if (!Open()) return false;
  const bool emptied = EmptyClipboard() != FALSE;
  CloseClipboard();
  return emptied;
}

bool ReadText(std::string* text) {
  return WaitUntil([text] { return TryRead(text); }, kTimeoutMs);
}

}  // namespace clipboard
