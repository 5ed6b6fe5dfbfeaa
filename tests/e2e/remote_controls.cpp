/*
 * Answers questions about another process's controls and clicks them, all through window messages
 * sent with a time limit. Send is the single path for sent messages, and Ask turns its answer into
 * a plain value, with -1 for a message that failed or timed out. Texts are fetched wide through
 * the unicode namespace and turned into ANSI bytes with ToAnsi.
 */
#include "remote_controls.h"

#include "e2e_options.h"
#include "unicode_probe.h"

namespace remote {
namespace {

const UINT kMessageTimeoutMs = 10000;

// Returns false when the window is hung, gone or silent past kMessageTimeoutMs; `result` is
// written either way, holding whatever answer came back.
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

}  // namespace

std::string TextOf(HWND window) { return ToAnsi(unicode::TextOf(window)); }

std::vector<std::string> ListEntries(HWND listBox) {
  std::vector<std::string> entries;
  for (const std::wstring& entry : unicode::ListEntries(listBox)) entries.push_back(ToAnsi(entry));
  return entries;
}

std::vector<int> SelectedIndices(HWND listBox) {
  std::vector<int> selected;
  // When the count cannot be had, the -1 makes the loop run zero times and the result is empty.
  const LRESULT count = Ask(listBox, LB_GETCOUNT);
  for (int i = 0; i < count; ++i) {
    // LB_GETSEL gives a positive value for a selected entry, 0 for an unselected one and LB_ERR on
    // failure, so only selected entries pass.
    if (Ask(listBox, LB_GETSEL, static_cast<WPARAM>(i)) > 0) selected.push_back(i);
  }
  return selected;
}

bool SelectOnly(HWND listBox, const std::vector<int>& indices) {
  // Index -1 stands for every entry.
  if (Ask(listBox, LB_SETSEL, FALSE, -1) == LB_ERR) return false;
  for (int index : indices) {
    // Stops at the first index the list box refuses, leaving the earlier ones selected.
    if (Ask(listBox, LB_SETSEL, TRUE, index) == LB_ERR) return false;
  }
  return true;
}

bool IsChecked(HWND button) { return Ask(button, BM_GETCHECK) == BST_CHECKED; }

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool Click(HWND button) { return Send(button, BM_CLICK, 0, 0, nullptr); }

bool PostClick(HWND button) { return PostMessageW(button, BM_CLICK, 0, 0) != FALSE; }

}  // namespace remote
