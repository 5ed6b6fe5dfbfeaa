// The main window driven from outside with real input through the X server:
// the frame's accelerators take the Edit keys before the form's edit boxes,
// Ctrl+O opens a dialog, the lock keys light their indicators, the Open
// button prompts and shows its tooltip, the toolbar docks at other edges
// and floats when dragged by its gripper, and the View menu hides the bars.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "clipboard_probe.h"
#include "e2e_options.h"
#include "framework/base/framework_ids.h"
#include "polling.h"
#include "remote_controls.h"
#include "remote_memory.h"
#include "resource.h"
#include "settings_probe.h"
#include "varnelle_process.h"
#include "x_display.h"

namespace {

const int kPathBox = IDC_SOURCE_PATH;
const int kClipText = IDC_CLIP_TEXT;
const int kLineList = IDC_LINE_LIST;
const int kToolBar = AFX_IDW_TOOLBAR;
const int kStatusBar = AFX_IDW_STATUS_BAR;
const int kDockTop = IDW_DOCKBAR_TOP;
const int kDockBottom = IDW_DOCKBAR_BOTTOM;
const int kDockLeft = IDW_DOCKBAR_LEFT;
const int kOpenButtonIndex = 1;

const DWORD kWaitMs = 15000;

std::string Ansi(const wchar_t* text) { return ToAnsi(text); }

bool PutOnClipboard(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
  GlobalUnlock(data);
  const bool put = SetClipboardData(CF_TEXT, data) != nullptr;
  CloseClipboard();
  return put;
}

// The window with the keyboard focus in the thread of `window`.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

POINT Center(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientScreenRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring At(POINT point) {
  return L"mousemove " + std::to_wstring(point.x) + L" " + std::to_wstring(point.y) + L" sleep 0.3 ";
}

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  return lstrcmpW(className, name) == 0;
}

struct VisibleOfClass {
  DWORD processId;
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK FindVisibleOfClass(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<VisibleOfClass*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window) || !HasClass(window, search->className))
    return TRUE;
  search->found = window;
  return FALSE;
}

// A visible top-level window of the program's with this class: a tooltip,
// an open menu.
HWND ShownWindowOfClass(HWND frame, const wchar_t* className) {
  VisibleOfClass search{0, className, nullptr};
  GetWindowThreadProcessId(frame, &search.processId);
  EnumWindows(FindVisibleOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class MainFrameEndToEnd : public testing::Test {
 protected:
  MainFrameEndToEnd()
      : display_(E2eOptions::Get().xdotool, E2eOptions::Get().import, E2eOptions::Get().screenshots) {}

  void SetUp() override {
    ASSERT_TRUE(settings::Reset()) << "cannot remove old settings";
    std::wstring error;
    ASSERT_TRUE(app_.Start(WindowsPathOf(E2eOptions::Get().varnelle), &error)) << ToAnsi(error);
    frame_ = app_.Frame();
    toolBar_ = app_.Control(kToolBar);
    statusBar_ = app_.Control(kStatusBar);
    ASSERT_TRUE(toolBar_ && statusBar_) << "no toolbar or status bar";
  }

  void TearDown() override {
    EXPECT_TRUE(app_.Close()) << "the program did not end after WM_CLOSE";
    settings::Reset();
  }

  bool PaneShows(int pane, const std::string& text) {
    return WaitUntil([&] { return remote::StatusPaneText(statusBar_, pane) == text; }, kWaitMs);
  }

  HWND ToolBarParent() const { return GetParent(toolBar_); }
  HWND DockBar(int id) const { return GetDlgItem(frame_, id); }

  // Drags the toolbar by its gripper, or a floating one by its caption, and
  // waits until it sits in `expected` (a dock bar), or floats for null.
  bool DragToolBarTo(POINT target, HWND expected) {
    const RECT bar = ScreenRect(toolBar_);
    const bool floating = GetDlgItem(frame_, GetDlgCtrlID(ToolBarParent())) != ToolBarParent();
    POINT grip{bar.left + 4, (bar.top + bar.bottom) / 2};  // the gripper of a bar along the top or bottom
    if (floating) {
      const RECT window = ScreenRect(ToolBarParent());
      grip = POINT{(window.left + window.right) / 2, window.top + (bar.top - window.top) / 2};
    } else if (bar.bottom - bar.top > bar.right - bar.left) {
      grip = POINT{(bar.left + bar.right) / 2, bar.top + 4};  // a bar along the left or right
    }
    if (!display_.Drag(grip, target)) return false;
    return WaitUntil(
        [&] {
          const HWND parent = ToolBarParent();
          return expected ? parent == expected : (GetWindowLongW(parent, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
        },
        kWaitMs);
  }

  void Screenshot(std::initializer_list<HWND> windows, const wchar_t* name) {
    EXPECT_TRUE(display_.Screenshot(windows, name)) << "no screenshot " << ToAnsi(name);
  }

  VarnelleProcess app_;
  XDisplay display_;
  HWND frame_ = nullptr;
  HWND toolBar_ = nullptr;
  HWND statusBar_ = nullptr;
};

TEST_F(MainFrameEndToEnd, EditKeysInTheFormsEditBoxesChangeNeitherClipboardNorText) {
  const std::string sentinel = "clipboard before";
  ASSERT_TRUE(PutOnClipboard(sentinel));
  HWND clipText = app_.Control(kClipText);
  HWND pathBox = app_.Control(kPathBox);
  SendMessageW(pathBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\page.html"));

  // Each key with the whole text selected, then a marker typed over the
  // selection: its arrival says the key before it has been handled, and a
  // paste would have left its text before it.
  ASSERT_TRUE(display_.Run(At(Center(ScreenRect(pathBox))) + L"click 1"));
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(frame_) == pathBox; }, kWaitMs));
  SendMessageW(pathBox, EM_SETSEL, 0, -1);
  ASSERT_TRUE(display_.Run(L"key ctrl+c ctrl+Insert " + At(Center(ScreenRect(clipText))) + L"click 1"));
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(frame_) == clipText; }, kWaitMs));
  // Wine, unlike Windows, takes an Alt whose key went to an accelerator for
  // an Alt pressed alone and opens the menu bar on its release; Escape
  // closes it there and does nothing in the form on Windows.
  for (const wchar_t* key : {L"ctrl+z", L"ctrl+x", L"ctrl+c", L"ctrl+v", L"alt+BackSpace Escape", L"shift+Delete",
                             L"ctrl+Insert", L"shift+Insert", L"F6", L"shift+F6"}) {
    SCOPED_TRACE(ToAnsi(key));
    SendMessageW(clipText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc"));
    SendMessageW(clipText, EM_SETSEL, 0, -1);
    ASSERT_TRUE(display_.Run(At(Center(ScreenRect(clipText))) + L"key " + key + L" type !"));
    EXPECT_TRUE(WaitUntil([&] { return remote::TextOf(clipText) == "!"; }, kWaitMs))
        << "edit text: " << remote::TextOf(clipText);
  }
  std::string clipboardText;
  ASSERT_TRUE(clipboard::ReadText(&clipboardText));
  EXPECT_EQ(sentinel, clipboardText);
  EXPECT_EQ("C:\\page.html", remote::TextOf(pathBox));
}

TEST_F(MainFrameEndToEnd, CtrlOOpensAnOpenDialog) {
  ASSERT_TRUE(display_.Run(At(Center(ScreenRect(app_.Control(kLineList)))) + L"click 1 sleep 0.3 key ctrl+o"));
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = app_.FindDialog()) != nullptr; }, kWaitMs)) << "no dialog";
  ASSERT_TRUE(display_.PressKey(dialog, L"Escape"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kWaitMs));
}

TEST_F(MainFrameEndToEnd, LockKeysLightTheirIndicatorsAndPutThemOut) {
  struct Case {
    const wchar_t* key;
    int pane;
    const char* text;
  };
  const std::wstring over = At(Center(ScreenRect(app_.Control(kLineList))));
  for (const Case& c : {Case{L"Caps_Lock", 1, "CAP"}, Case{L"Num_Lock", 2, "NUM"}, Case{L"Scroll_Lock", 3, "SCRL"}}) {
    SCOPED_TRACE(c.text);
    const bool wasOn = remote::StatusPaneText(statusBar_, c.pane) == c.text;
    ASSERT_TRUE(display_.Run(over + L"key " + c.key));
    EXPECT_TRUE(PaneShows(c.pane, wasOn ? "" : c.text));
    if (!wasOn) Screenshot({frame_}, (std::wstring(L"frame-indicator-") + c.key).c_str());
    ASSERT_TRUE(display_.Run(over + L"key " + c.key));
    EXPECT_TRUE(PaneShows(c.pane, wasOn ? c.text : ""));
  }
}

TEST_F(MainFrameEndToEnd, PointerOnTheOpenButtonShowsItsTooltipAndPrompt) {
  EXPECT_TRUE(PaneShows(0, Ansi(L"レディ")));
  RECT button{};
  ASSERT_TRUE(remote::ToolbarItemRect(toolBar_, kOpenButtonIndex, &button));
  ASSERT_TRUE(display_.Run(At(Center(button))));
  EXPECT_TRUE(PaneShows(0, Ansi(L"既存のファイルを開く")));
  HWND tip = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (tip = ShownWindowOfClass(frame_, L"tooltips_class32")) != nullptr; }, kWaitMs))
      << "no tooltip";
  if (tip) {
    EXPECT_EQ(Ansi(L"開く"), remote::TextOf(tip));
    Screenshot({frame_, tip}, L"frame-tooltip");
  }
  ASSERT_TRUE(display_.Run(At(Center(ScreenRect(app_.Control(kLineList))))));
  EXPECT_TRUE(PaneShows(0, Ansi(L"レディ")));
}

TEST_F(MainFrameEndToEnd, ToolbarDocksAtTheLeftAndBottomFloatsAndComesBack) {
  Screenshot({frame_}, L"frame-whole-window");
  const RECT client = ClientScreenRect(frame_);
  const int middleY = (client.top + client.bottom) / 2;
  const int middleX = (client.left + client.right) / 2;

  ASSERT_TRUE(DragToolBarTo(POINT{client.left + 4, middleY}, DockBar(kDockLeft))) << "not docked left";
  Screenshot({frame_}, L"frame-toolbar-left");
  ASSERT_TRUE(DragToolBarTo(POINT{middleX, client.bottom - 4}, DockBar(kDockBottom))) << "not docked at the bottom";
  Screenshot({frame_}, L"frame-toolbar-bottom");
  const RECT frameRect = ScreenRect(frame_);
  ASSERT_TRUE(DragToolBarTo(POINT{frameRect.right + 80, frameRect.top + 60}, nullptr)) << "not floating";
  HWND floating = ToolBarParent();
  Screenshot({frame_, floating}, L"frame-toolbar-floating");
  ASSERT_TRUE(DragToolBarTo(POINT{middleX, client.top + 4}, DockBar(kDockTop))) << "not back at the top";
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(floating); }, kWaitMs)) << "the floating window stayed";

  // Left at the bottom, it starts at the top again on the next run.
  ASSERT_TRUE(DragToolBarTo(POINT{middleX, client.bottom - 4}, DockBar(kDockBottom)));
  ASSERT_TRUE(app_.Close());
  ASSERT_NO_FATAL_FAILURE(SetUp());
  EXPECT_EQ(DockBar(kDockTop), ToolBarParent());
}

TEST_F(MainFrameEndToEnd, ViewMenuHidesAndShowsTheBars) {
  const RECT frameBefore = ScreenRect(frame_);
  const std::wstring over = At(Center(ScreenRect(app_.Control(kLineList))));
  ASSERT_TRUE(display_.Run(over + L"key alt+v"));
  HWND menu = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (menu = ShownWindowOfClass(frame_, L"#32768")) != nullptr; }, kWaitMs))
      << "the View menu did not open";
  Screenshot({frame_, menu}, L"frame-view-menu");
  ASSERT_TRUE(display_.Run(L"key t"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(toolBar_); }, kWaitMs)) << "toolbar still shown";
  ASSERT_TRUE(display_.Run(over + L"key alt+v sleep 0.5 key s"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(statusBar_); }, kWaitMs)) << "status bar still shown";
  ASSERT_TRUE(display_.Run(over + L"key alt+v sleep 0.5 key t sleep 0.5 key alt+v sleep 0.5 key s"));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(toolBar_) && IsWindowVisible(statusBar_); }, kWaitMs));
  const RECT frameAfter = ScreenRect(frame_);
  EXPECT_TRUE(EqualRect(&frameBefore, &frameAfter)) << "the frame changed its size";
}

}  // namespace
