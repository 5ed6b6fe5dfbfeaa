/*
 * Starts the program, finds its windows and ends it. Windows are found by walking every top-level
 * window with FindTopLevel and keeping the first one owned by the process: a dialog by its class,
 * the main frame by a descendant with the line list's id. Control, FindDialog and Close rely on
 * process_ and frame_, so Start must have succeeded first. Close and Terminate both release the
 * handles and reset that state, and Launch terminates any earlier run before starting.
 */
#include "varnelle_process.h"

#include <utility>

#include "polling.h"

namespace {

const DWORD kStartTimeoutMs = 30000;
const DWORD kCloseTimeoutMs = 20000;
const int kLineListId = 1003;

struct WindowSearch {
  DWORD processId;
  HWND skip;
  bool wantDialog;
  HWND found;
  // The four-field initialisers leave this false, so only FindFrameEvenHidden also accepts hidden
  // windows.
  bool hiddenToo = false;
};

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  return lstrcmpW(className, name) == 0;
}

BOOL CALLBACK FindChildById(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<std::pair<int, HWND>*>(param);
  if (GetDlgCtrlID(window) != search->first) return TRUE;
  search->second = window;
  return FALSE;
}

HWND DescendantById(HWND parent, int id) {
  std::pair<int, HWND> search(id, nullptr);
  // EnumChildWindows walks the whole tree, not only the direct children.
  EnumChildWindows(parent, FindChildById, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

BOOL CALLBACK FindTopLevel(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Returning TRUE keeps the enumeration going; FALSE stops it at the first match.
  if (owner != search->processId || window == search->skip) return TRUE;
  if (!search->hiddenToo && !IsWindowVisible(window)) return TRUE;
  const bool match = search->wantDialog ? HasClass(window, L"#32770")
                                        : DescendantById(window, kLineListId) != nullptr;
  if (!match) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

VarnelleProcess::~VarnelleProcess() { Terminate(); }

bool VarnelleProcess::Launch(const std::wstring& exePath, const std::wstring& arguments) {
  Terminate();
  // The quotes keep a path with spaces as one token for the program's first argument.
  // CreateProcessW may write to the command line, hence the non-const buffer.
  std::wstring commandLine = L"\"" + exePath + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_) != FALSE;
}

bool VarnelleProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  // False both when no process was started and when it is still running at the timeout.
  if (!process_.hProcess || WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0)
    return false;
  if (exitCode) GetExitCodeProcess(process_.hProcess, exitCode);
  return true;
}

bool VarnelleProcess::IsRunning() const {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool VarnelleProcess::FindFrameNow() {
  frame_ = FindFrame();
  return frame_ != nullptr;
}

bool VarnelleProcess::Start(const std::wstring& exePath, std::wstring* error,
                            const std::wstring& arguments) {
  if (!Launch(exePath, arguments)) {
    *error = L"cannot start " + exePath + L", error " + std::to_wstring(GetLastError());
    return false;
  }
  // Its result is ignored; the window search below decides whether the start worked.
  WaitForInputIdle(process_.hProcess, kStartTimeoutMs);
  const bool shown = WaitUntil(
      [this] {
        frame_ = FindFrame();
        // The wait also ends early when the process has already exited, so a crash at start-up
        // fails at once instead of after the full timeout.
        return frame_ != nullptr || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
      },
      kStartTimeoutMs);
  // WaitUntil can also report true because the process ended, so frame_ tells the two cases apart.
  if (shown && frame_) return true;
  *error = WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0
               ? L"the program ended without showing its form"
               : L"the program showed no form in time";
  Terminate();
  return false;
}

HWND VarnelleProcess::Control(int id) const { return frame_ ? DescendantById(frame_, id) : nullptr; }

HWND VarnelleProcess::FindDialog() const {
  // The frame is skipped, so only another top-level window of the process, such as the open-file
  // dialog, can match.
  WindowSearch search{process_.dwProcessId, frame_, true, nullptr};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND VarnelleProcess::FindFrame() const {
  WindowSearch search{process_.dwProcessId, nullptr, false, nullptr};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND VarnelleProcess::FindFrameEvenHidden() const {
  WindowSearch search{process_.dwProcessId, nullptr, false, nullptr, true};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool VarnelleProcess::Close() {
  if (!process_.hProcess) return false;
  PostMessageW(frame_, WM_CLOSE, 0, 0);
  // A process still alive after the timeout is killed, and false is returned.
  if (WaitForSingleObject(process_.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
    Terminate();
    return false;
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  process_ = PROCESS_INFORMATION{};
  frame_ = nullptr;
  return true;
}

void VarnelleProcess::Terminate() {
  if (!process_.hProcess) return;
  if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    // The bounded wait keeps a process that is slow to die after termination from hanging the
    // test.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  process_ = PROCESS_INFORMATION{};
  frame_ = nullptr;
}
