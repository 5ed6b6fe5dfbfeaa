#include "x_display.h"

#include <utility>

#include "e2e_options.h"
#include "polling.h"

namespace {

const DWORD kScreenshotTimeoutMs = 20000;

bool RunUnix(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  // Null for a Unix program; closed in case a later Wine gives real ones.
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return true;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::wstring ShellQuoted(const std::wstring& text) { return L"'" + text + L"'"; }

}  // namespace

XDisplay::XDisplay(std::wstring xdotool, std::wstring import, std::wstring screenshotDir)
    : xdotool_(std::move(xdotool)), import_(std::move(import)), screenshotDir_(std::move(screenshotDir)) {
  CreateDirectoryW(WindowsPathOf(screenshotDir_).c_str(), nullptr);
}

bool XDisplay::XdotoolAt(HWND window, const std::wstring& actions) const {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return false;
  const long x = (rect.left + rect.right) / 2;
  const long y = (rect.top + rect.bottom) / 2;
  return RunUnix(Quoted(xdotool_) + L" mousemove " + std::to_wstring(x) + L" " +
                 std::to_wstring(y) + L" sleep 0.2 " + actions);
}

bool XDisplay::Type(HWND window, const std::wstring& text) const {
  // The text travels as one quoted argument: it must hold no quote and not end
  // with a backslash, which a path to a file never does.
  return XdotoolAt(window, L"type --delay 15 " + Quoted(text));
}

bool XDisplay::PressKey(HWND window, const std::wstring& keyName) const {
  return XdotoolAt(window, L"key " + keyName);
}

bool XDisplay::Run(const std::wstring& actions) const {
  return RunUnix(Quoted(xdotool_) + L" " + actions);
}

bool XDisplay::Drag(POINT from, POINT to) const {
  auto at = [](long x, long y) { return L" mousemove " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" sleep 0.1"; };
  std::wstring actions = at(from.x, from.y) + L" mousedown 1 sleep 0.1";
  for (int step = 1; step <= 4; ++step)
    actions += at(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
  return Run(actions + L" mouseup 1");
}

bool XDisplay::Screenshot(std::initializer_list<HWND> windows, const std::wstring& name) const {
  RECT area{};
  for (HWND window : windows) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return false;
    UnionRect(&area, &area, &rect);
  }
  std::wstring crop;
  if (!IsRectEmpty(&area)) {
    area.left = area.left > 0 ? area.left : 0;
    area.top = area.top > 0 ? area.top : 0;
    crop = L" -crop " + std::to_wstring(area.right - area.left) + L"x" +
           std::to_wstring(area.bottom - area.top) + L"+" + std::to_wstring(area.left) + L"+" +
           std::to_wstring(area.top) + L" +repage";
  }
  const std::wstring finished = screenshotDir_ + L"/" + name + L".png";
  const std::wstring partial = screenshotDir_ + L"/" + name + L".part.png";
  const std::wstring finishedWindows = WindowsPathOf(finished);
  DeleteFileW(finishedWindows.c_str());
  // No window manager draws the frames, so the crop has black edges: trimmed.
  // Written under another name and renamed when complete, so the file never
  // shows up half written.
  const std::wstring script = ShellQuoted(import_) + L" -window root" + crop + L" -trim +repage " +
                              ShellQuoted(partial) + L" && mv " + ShellQuoted(partial) + L" " +
                              ShellQuoted(finished);
  if (!RunUnix(L"/bin/sh -c " + Quoted(script))) return false;
  return WaitUntil(
      [&] { return GetFileAttributesW(finishedWindows.c_str()) != INVALID_FILE_ATTRIBUTES; },
      kScreenshotTimeoutMs);
}
