// The form's context menu from outside, as a user works it: a real right
// click and Shift+F10 over the X server, the items chosen by their
// mnemonics, the folder command through the real folder and save dialogs.
// The pages live in the user's own Documents folder, as a user keeps them,
// and the expected bytes are what varnelle-convert writes for the same
// files. The pictures taken on the way are the guide's.

#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <optional>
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

// Bound on each wait here for a window, status text or file; ConverterOutput waits for the
// converter separately.
const DWORD kTimeoutMs = 20000;

std::wstring DocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  // CSIDL_FLAG_CREATE makes the Documents folder when it does not exist yet.
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream file(path.c_str(), std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write tells whether opening and writing both succeeded.
  return static_cast<bool>(file);
}

std::optional<std::string> ReadBytes(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  // A file that cannot be opened gives nullopt, which the folder test polls on until the header
  // appears.
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A thermometer page of about 3 KB in UTF-8: far more than an Uno rebuilds
// in the String style.
std::string ThermometerPage() {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head><meta charset=\"utf-8\">"
      "<title>\xE6\xB8\xA9\xE5\xBA\xA6\xE8\xA8\x88</title></head>\n<body>\n";
  // Forty-five rows, each with multi-byte UTF-8 text and its own numbered span id, bring the page
  // to the size given above.
  for (int i = 0; i < 45; ++i) {
    const std::string n = std::to_string(i);
    page += "<p class=\"row\">\xE3\x82\xBB\xE3\x83\xB3\xE3\x82\xB5\xE3\x83\xBC " + n + ": <span id=\"t" + n +
            "\">--</span> &deg;C</p>\n";
  }
  return page + "</body>\n</html>\n";
}

// What the converter writes with these arguments; nothing when it fails.
std::optional<std::string> ConverterOutput(const std::wstring& arguments) {
  // The output file is deleted before and after the run, so an old file never passes for this
  // run's output.
  const std::wstring output = DocumentsFolder() + L"\\converter_output.txt";
  DeleteFileW(output.c_str());
  // Only the converter path and output file are quoted here; the caller's arguments quote their
  // own paths.
  std::wstring commandLine = L"\"" + WindowsPathOf(E2eOptions::Get().converter) + L"\" --output \"" + output +
                             L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW needs a writable command line, hence &commandLine[0]; CREATE_NO_WINDOW keeps a
  // console from appearing.
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process))
    return std::nullopt;
  // The exit code is read even if the minute runs out. A converter still running then reports
  // STILL_ACTIVE, which is not 0, and exitCode starts at 1, so either case gives nothing.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  std::optional<std::string> bytes = ReadBytes(output);
  DeleteFileW(output.c_str());
  return exitCode == 0 ? bytes : std::nullopt;
}

// State shared with EnumWindows: the process whose menu is wanted, and the menu window found, or
// null.
struct MenuSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<MenuSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  // #32768 is the system class of popup menus; only a visible one owned by the program's process
  // stops the enumeration by returning FALSE.
  if (owner != search->processId || !IsWindowVisible(window) || lstrcmpW(className, L"#32768") != 0) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK FindEditChild(HWND window, LPARAM param) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  // The case-insensitive compare matches any spelling of Edit; the first visible one stops the
  // enumeration.
  if (lstrcmpiW(className, L"Edit") != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

class ContextMenuEndToEnd : public testing::Test {
 protected:
  ContextMenuEndToEnd()
      : display_(E2eOptions::Get().xdotool, E2eOptions::Get().import, E2eOptions::Get().screenshots) {}

  // Each test starts from no saved settings; CreateDirectoryW's failure when the outputs folder
  // already exists is ignored.
  void SetUp() override {
    ASSERT_TRUE(settings::Reset()) << "cannot remove old settings";
    CreateDirectoryW(WindowsPathOf(E2eOptions::Get().outputs).c_str(), nullptr);
  }
  void TearDown() override { settings::Reset(); }

  // Starts the program, which loads the page it remembers, if any.
  void Start(const std::wstring& page = std::wstring()) {
    // With no page, nothing is remembered, since SetUp cleared the settings.
    if (!page.empty()) {
      ASSERT_TRUE(settings::WriteString(L"file", L"html", page));
    }
    std::wstring error;
    ASSERT_TRUE(app_.Start(WindowsPathOf(E2eOptions::Get().varnelle), &error)) << ToAnsi(error);
  }

  HWND Control(int id) {
    HWND control = app_.Control(id);
    EXPECT_TRUE(control != nullptr) << "no control " << id;
    return control;
  }

  std::string StatusText() {
    return remote::StatusPaneText(GetDlgItem(app_.Frame(), AFX_IDW_STATUS_BAR), 0);
  }

  bool StatusSays(const std::string& words) {
    return WaitUntil([&] { return StatusText().find(words) != std::string::npos; }, kTimeoutMs);
  }

  // The point a quarter into the control from its top left, on the screen.
  static std::wstring PointIn(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // For a control from (100, 40) to (300, 80) this gives "150 50", well inside its border.
    return std::to_wstring(rect.left + (rect.right - rect.left) / 4) + L" " +
           std::to_wstring(rect.top + (rect.bottom - rect.top) / 4);
  }

  HWND WaitForMenu() {
    MenuSearch search{GetProcessId(app_.ProcessHandle()), nullptr};
    WaitUntil([&] {
      // Reset before each pass, as FindMenuWindow sets found only on a match.
      search.found = nullptr;
      EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&search));
      return search.found != nullptr;
    }, kTimeoutMs);
    return search.found;
  }

  // A dialog of the program other than `other`, active so that keys reach it.
  HWND WaitForDialog(HWND other = nullptr) {
    HWND dialog = nullptr;
    WaitUntil([&] {
      dialog = app_.FindDialog();
      // The dialog must also be the foreground window, or keys sent through the display would
      // reach another window.
      return dialog && dialog != other && GetForegroundWindow() == dialog;
    }, kTimeoutMs);
    // If the wait runs out while FindDialog still returns other, null is returned rather than that
    // dialog.
    return dialog != other ? dialog : nullptr;
  }

  void Screenshot(std::initializer_list<HWND> windows, const wchar_t* name) {
    // The windows draw what changed after the messages that changed it.
    Sleep(500);
    EXPECT_TRUE(display_.Screenshot(windows, name)) << "no screenshot " << ToAnsi(name);
  }

  VarnelleProcess app_;
  XDisplay display_;
};

TEST_F(ContextMenuEndToEnd, ARightClickOnTheListOpensTheMenuAndItsProgmemCopyIsTheConvertersOutput) {
  const std::wstring page = DocumentsFolder() + L"\\index.html";
  ASSERT_TRUE(WriteBytes(page, ThermometerPage()));
  const std::optional<std::string> expected = ConverterOutput(L"--style progmem \"" + page + L"\"");
  ASSERT_TRUE(expected);
  ASSERT_NO_FATAL_FAILURE(Start(page));

  ASSERT_TRUE(remote::Click(Control(IDC_CONVERT)));
  EXPECT_TRUE(StatusSays("PROGMEM")) << "no Uno warning after converting a 3 KB page: " << StatusText();
  Screenshot({app_.Frame()}, L"guide-uno-warning");

  ASSERT_TRUE(clipboard::Clear());
  // Button 3 is the right button; the pause lets the pointer arrive before the click.
  ASSERT_TRUE(display_.Run(L"mousemove " + PointIn(Control(IDC_LINE_LIST)) + L" sleep 0.2 click 3"));
  HWND menu = WaitForMenu();
  ASSERT_TRUE(menu) << "no menu after a right click on the list";
  Screenshot({app_.Frame(), menu}, L"guide-context-menu");
  // The p mnemonic picks the PROGMEM copy from the open menu.
  ASSERT_TRUE(display_.Run(L"key p"));

  std::string copied;
  ASSERT_TRUE(clipboard::ReadText(&copied)) << "nothing was copied";
  EXPECT_EQ(copied, *expected);
  // The status must mention the copy's size in bytes.
  EXPECT_TRUE(StatusSays(std::to_string(expected->size()))) << StatusText();
  Screenshot({app_.Frame()}, L"guide-progmem-copied");
  // For the next step, which builds the copy into a sketch for an Uno.
  const std::wstring outputs = WindowsPathOf(E2eOptions::Get().outputs);
  EXPECT_TRUE(WriteBytes(outputs + L"\\progmem_copy.h", copied));
  EXPECT_TRUE(WriteBytes(outputs + L"\\progmem_page.html", ThermometerPage()));
  EXPECT_TRUE(app_.Close());
}

TEST_F(ContextMenuEndToEnd, ShiftF10OnTheClipboardBoxOpensTheMenuAndItsGzipCopyIsTheConvertersOutput) {
  const std::wstring style = DocumentsFolder() + L"\\site.css";
  ASSERT_TRUE(WriteBytes(style, "body { color: #333; }\n"));
  const std::optional<std::string> expected = ConverterOutput(L"--gzip \"" + style + L"\"");
  ASSERT_TRUE(expected);
  ASSERT_NO_FATAL_FAILURE(Start(style));
  ASSERT_TRUE(clipboard::Clear());

  // A left click focuses the clipboard box, so that Shift+F10 opens the menu from the keyboard
  // there.
  ASSERT_TRUE(display_.Run(L"mousemove " + PointIn(Control(IDC_CLIP_TEXT)) + L" sleep 0.2 click 1 sleep 0.3 key shift+F10"));
  ASSERT_TRUE(WaitForMenu()) << "no menu after Shift+F10 in the clipboard box";
  // The g mnemonic picks the gzip copy.
  ASSERT_TRUE(display_.Run(L"key g"));
  std::string copied;
  ASSERT_TRUE(clipboard::ReadText(&copied)) << "nothing was copied";
  EXPECT_EQ(copied, *expected);
  EXPECT_TRUE(app_.Close());
}

TEST_F(ContextMenuEndToEnd, TheFolderCommandWithTheRealDialogsWritesTheConvertersHeader) {
  const std::wstring folder = DocumentsFolder() + L"\\web";
  const std::wstring header = DocumentsFolder() + L"\\web_bundle.h";
  CreateDirectoryW(folder.c_str(), nullptr);
  CreateDirectoryW((folder + L"\\css").c_str(), nullptr);
  ASSERT_TRUE(WriteBytes(folder + L"\\index.html", ThermometerPage()));
  ASSERT_TRUE(WriteBytes(folder + L"\\css\\site.css", "body { color: #333; }\n"));
  // The explicit length keeps all eight bytes, NULs included.
  ASSERT_TRUE(WriteBytes(folder + L"\\favicon.ico", std::string("\0\0\1\0\1\0\x10\x10", 8)));
  DeleteFileW(header.c_str());
  const std::optional<std::string> expected = ConverterOutput(L"--bundle \"" + folder + L"\"");
  ASSERT_TRUE(expected);
  // The page the program starts with is a separate copy beside the folder, not the one inside it.
  const std::wstring page = DocumentsFolder() + L"\\index.html";
  ASSERT_TRUE(WriteBytes(page, ThermometerPage()));
  ASSERT_NO_FATAL_FAILURE(Start(page));

  ASSERT_TRUE(display_.Run(L"mousemove " + PointIn(Control(IDC_LINE_LIST)) + L" sleep 0.2 click 3"));
  ASSERT_TRUE(WaitForMenu()) << "no menu after a right click on the list";
  ASSERT_TRUE(display_.Run(L"key f"));

  HWND folderDialog = WaitForDialog();
  ASSERT_TRUE(folderDialog) << "no folder dialog";
  HWND nameBox = nullptr;
  EnumChildWindows(folderDialog, FindEditChild, reinterpret_cast<LPARAM>(&nameBox));
  ASSERT_TRUE(nameBox) << "no name box in the folder dialog";
  ASSERT_TRUE(display_.Run(L"mousemove " + PointIn(nameBox) + L" sleep 0.2 click 1"));
  ASSERT_TRUE(display_.Type(nameBox, folder));
  // Typing goes through the display, so the test waits until the box holds the whole path before
  // the picture and Return.
  WaitUntil([&] { return remote::TextOf(nameBox) == ToAnsi(folder); }, kTimeoutMs);
  Screenshot({app_.Frame(), folderDialog}, L"guide-pick-folder");
  // Return accepts the folder; the next wait must find a dialog other than this one.
  ASSERT_TRUE(display_.PressKey(nameBox, L"Return"));

  // The save dialog proposes web_bundle.h beside the folder.
  HWND saveDialog = WaitForDialog(folderDialog);
  ASSERT_TRUE(saveDialog) << "no save dialog after the folder";
  Screenshot({app_.Frame(), saveDialog}, L"guide-save-header");
  ASSERT_TRUE(display_.PressKey(saveDialog, L"Return"));

  // The program writes the header after the save dialog closes, so the test polls until the file
  // opens.
  ASSERT_TRUE(WaitUntil([&] { return ReadBytes(header).has_value(); }, kTimeoutMs)) << "no header written";
  EXPECT_TRUE(StatusSays("web_bundle.h")) << StatusText();
  // Comparing optionals also fails when only one side holds bytes.
  EXPECT_EQ(ReadBytes(header), expected);
  Screenshot({app_.Frame()}, L"guide-bundle-written");
  EXPECT_TRUE(app_.Close());
}

}  // namespace
