#include "remote_controls.h"

#include "e2e_options.h"

namespace remote {
namespace {

const UINT kMessageTimeoutMs = 10000;

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  DWORD_PTR answer = 0;
  const LRESULT sent = SendMessageTimeoutW(window, message, wParam, lParam,
                                           SMTO_ABORTIFHUNG, kMessageTimeoutMs, &answer);
  if (result) *result = static_cast<LRESULT>(answer);
  return sent != 0;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  LRESULT result = -1;
  if (!Send(window, message, wParam, lParam, &result)) return -1;
  return result;
}

std::string EntryText(HWND listBox, int index) {
  const LRESULT length = Ask(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length < 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = Ask(listBox, LB_GETTEXT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return ToAnsi(text);
}

}  // namespace

std::string TextOf(HWND window) {
  const LRESULT length = Ask(window, WM_GETTEXTLENGTH);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return ToAnsi(text);
}

std::vector<std::string> ListEntries(HWND listBox) {
  std::vector<std::string> entries;
  const LRESULT count = Ask(listBox, LB_GETCOUNT);
  for (int i = 0; i < count; ++i) entries.push_back(EntryText(listBox, i));
  return entries;
}

std::vector<int> SelectedIndices(HWND listBox) {
  std::vector<int> selected;
  const LRESULT count = Ask(listBox, LB_GETCOUNT);
  for (int i = 0; i < count; ++i) {
    if (Ask(listBox, LB_GETSEL, static_cast<WPARAM>(i)) > 0) selected.push_back(i);
  }
  return selected;
}

bool SelectOnly(HWND listBox, const std::vector<int>& indices) {
  // Index -1 stands for every entry.
  if (Ask(listBox, LB_SETSEL, FALSE, -1) == LB_ERR) return false;
  for (int index : indices) {
    if (Ask(listBox, LB_SETSEL, TRUE, index) == LB_ERR) return false;
  }
  return true;
}

bool IsChecked(HWND button) { return Ask(button, BM_GETCHECK) == BST_CHECKED; }

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool Click(HWND button) { return Send(button, BM_CLICK, 0, 0, nullptr); }

bool PostClick(HWND button) { return PostMessageW(button, BM_CLICK, 0, 0) != FALSE; }

}  // namespace remote
