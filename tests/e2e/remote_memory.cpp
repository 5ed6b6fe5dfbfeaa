/*
 * Reads controls whose messages carry a pointer by lending them memory inside the program's
 * process. SendWithBuffer allocates the memory there, sends the message, copies the bytes back and
 * frees it. StatusPaneText and ToolbarItemRect each wrap one such message and turn the bytes into
 * a string or a screen rectangle.
 */
#include "remote_memory.h"

#include <commctrl.h>

#include <vector>

#include "e2e_options.h"

namespace remote {
namespace {

const UINT kMessageTimeoutMs = 10000;

// Sends `message` with a buffer of `size` bytes in the window's process as
// lParam and copies the buffer back into `out`.
bool SendWithBuffer(HWND window, UINT message, WPARAM wParam, size_t size, void* out) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return false;
  void* buffer = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  bool done = false;
  if (buffer) {
    DWORD_PTR answer = 0;
    done = SendMessageTimeoutW(window, message, wParam, reinterpret_cast<LPARAM>(buffer),
                               SMTO_ABORTIFHUNG, kMessageTimeoutMs, &answer) != 0 &&
           ReadProcessMemory(process, buffer, out, size, nullptr);
    VirtualFreeEx(process, buffer, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return done;
}

}  // namespace

std::string StatusPaneText(HWND statusBar, int pane) {
  // 512 wide characters, so 1024 bytes are allocated in the other process.
  std::vector<wchar_t> text(512, L'\0');
  if (!SendWithBuffer(statusBar, SB_GETTEXTW, static_cast<WPARAM>(pane), text.size() * sizeof(wchar_t),
                      text.data()))
    return "(unreadable)";
  // A pane text that fills the whole buffer would have no terminator, so the last character is
  // forced to NUL.
  text.back() = L'\0';
  return ToAnsi(text.data());
}

bool ToolbarItemRect(HWND toolBar, int index, RECT* rect) {
  if (!SendWithBuffer(toolBar, TB_GETITEMRECT, static_cast<WPARAM>(index), sizeof(RECT), rect))
    return false;
  // TB_GETITEMRECT gives toolbar client coordinates; mapping the two corner points to the desktop
  // turns them into screen coordinates.
  MapWindowPoints(toolBar, nullptr, reinterpret_cast<POINT*>(rect), 2);
  return true;
}

}  // namespace remote
