#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

// The X server the program's windows live on, worked with its own Unix tools
// (xdotool for input, ImageMagick's import for pictures).
//
// Keystrokes go through the X server rather than SendInput so that they take
// the road a user's keys take: X event, Wine's keyboard mapping, the focus
// window. Wine starts a native Unix program from CreateProcess, but hands back
// no process handle for it, so completion is judged by its effect: the text
// showing up in a window, or the finished picture file appearing.
class XDisplay {
 public:
  XDisplay(std::wstring xdotool, std::wstring import, std::wstring screenshotDir);

  // Points the mouse into the window (the X server gives key events to the
  // window under the pointer when nobody manages focus) and types the text.
  bool Type(HWND window, const std::wstring& text) const;
  bool PressKey(HWND window, const std::wstring& keyName) const;
  // Runs xdotool with these actions as they stand (mousemove, mousedown,
  // key, ...), with the pointer wherever it is.
  bool Run(const std::wstring& actions) const;
  // Presses the left button at `from`, moves in steps to `to` and lets go.
  bool Drag(POINT from, POINT to) const;

  // Saves the screen area of the windows (all of the screen for none) as
  // <screenshotDir>/<name>.png and waits until the file is complete.
  bool Screenshot(std::initializer_list<HWND> windows, const std::wstring& name) const;

 private:
  bool XdotoolAt(HWND window, const std::wstring& actions) const;

  std::wstring xdotool_;
  std::wstring import_;
  std::wstring screenshotDir_;
};
