// Drives the real Varnelle.exe from outside, as a user would: buttons are
// clicked through window messages, the file is chosen by typing into the real
// open-file dialog over the X server, and the results are read back from the
// list box, the clipboard and the registry. Expected bytes come from the
// fixture files, never from the program's own code.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clipboard_probe.h"
#include "e2e_options.h"
#include "fixture_files.h"
#include "polling.h"
#include "remote_controls.h"
#include "resource.h"
#include "settings_probe.h"
#include "unicode_probe.h"
#include "varnelle_process.h"
#include "x_display.h"

namespace {

const int kPathBox = IDC_SOURCE_PATH;
const int kBrowse = IDC_BROWSE;
const int kConvert = IDC_CONVERT;
const int kLineList = IDC_LINE_LIST;
const int kCopy = IDC_COPY;
const int kClipText = IDC_CLIP_TEXT;
const int kModeString = IDC_MODE_STRING;
const int kModeChar = IDC_MODE_CHAR;

const DWORD kDialogTimeoutMs = 20000;

const wchar_t kPage[] = L"page.html";
const wchar_t kPageAsString[] = L"page_string.txt";
const wchar_t kPageAsChar[] = L"page_char.txt";
const wchar_t kUtf8Page[] = L"utf8_page.html";
const wchar_t kUtf8PageAsString[] = L"utf8_page_string.txt";

std::vector<int> AllIndices(size_t count) {
  std::vector<int> indices;
  for (size_t i = 0; i < count; ++i) indices.push_back(static_cast<int>(i));
  return indices;
}

struct TextSearch {
  const std::string* text;
  HWND found;
};

BOOL CALLBACK FindChildWithText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<TextSearch*>(param);
  if (remote::TextOf(child) != *search->text) return TRUE;
  search->found = child;
  return FALSE;
}

HWND ChildWithText(HWND parent, const std::string& text) {
  TextSearch search{&text, nullptr};
  EnumChildWindows(parent, FindChildWithText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class VarnelleEndToEnd : public testing::Test {
 protected:
  VarnelleEndToEnd()
      : display_(E2eOptions::Get().xdotool, E2eOptions::Get().import,
                 E2eOptions::Get().screenshots) {}

  void SetUp() override { ASSERT_TRUE(settings::Reset()) << "cannot remove old settings"; }
  void TearDown() override { settings::Reset(); }

  void Start() {
    std::wstring error;
    ASSERT_TRUE(app_.Start(WindowsPathOf(E2eOptions::Get().varnelle), &error)) << ToAnsi(error);
  }

  void Close() { ASSERT_TRUE(app_.Close()) << "the program did not end after WM_CLOSE"; }

  HWND Control(int id) {
    HWND control = app_.Control(id);
    EXPECT_TRUE(control != nullptr) << "no control " << id << " in the form";
    return control;
  }

  void Click(int id) { ASSERT_TRUE(remote::Click(Control(id))) << "click on " << id << " not handled"; }

  void Screenshot(std::initializer_list<HWND> windows, const wchar_t* name) {
    EXPECT_TRUE(display_.Screenshot(windows, name)) << "no screenshot " << ToAnsi(name);
  }

  // Presses the browse button and waits until the open-file dialog is the
  // active window, so that keystrokes reach it.
  void OpenFileDialog(HWND* dialog) {
    ASSERT_TRUE(remote::PostClick(Control(kBrowse)));
    const bool shown = WaitUntil(
        [&] { return (*dialog = app_.FindDialog()) != nullptr && GetForegroundWindow() == *dialog; },
        kDialogTimeoutMs);
    if (!shown) Screenshot({}, L"e2e-failed-dialog");
    ASSERT_TRUE(shown) << "no active open-file dialog";
  }

  void PressKeyToClose(HWND dialog, const wchar_t* keyName) {
    ASSERT_TRUE(display_.PressKey(dialog, keyName)) << "cannot run xdotool";
    const bool closed = WaitUntil([&] { return !IsWindow(dialog); }, kDialogTimeoutMs);
    if (!closed) Screenshot({}, L"e2e-failed-close");
    ASSERT_TRUE(closed) << "the open-file dialog stayed open";
  }

  // Types the fixture's path into the real open-file dialog and confirms it
  // with Enter, as a user would.
  void Browse(const std::wstring& fixture, const wchar_t* dialogScreenshot = nullptr) {
    const std::wstring path = fixtures::PathOf(fixture);
    const std::string ansiPath = ToAnsi(path);
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFileDialog(&dialog));
    ASSERT_TRUE(display_.Type(dialog, path)) << "cannot run xdotool";
    const bool typed =
        WaitUntil([&] { return ChildWithText(dialog, ansiPath) != nullptr; }, kDialogTimeoutMs);
    if (!typed) Screenshot({}, L"e2e-failed-typing");
    ASSERT_TRUE(typed) << "the typed path never showed in the dialog";
    if (dialogScreenshot) Screenshot({app_.Frame(), dialog}, dialogScreenshot);
    ASSERT_NO_FATAL_FAILURE(PressKeyToClose(dialog, L"Return"));
    EXPECT_EQ(remote::TextOf(Control(kPathBox)), ansiPath);
  }

  void CancelBrowse() {
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFileDialog(&dialog));
    ASSERT_NO_FATAL_FAILURE(PressKeyToClose(dialog, L"Escape"));
  }

  void ExpectLoaded(const std::vector<std::string>& sourceLines) {
    EXPECT_EQ(remote::ListEntries(Control(kLineList)), sourceLines);
    EXPECT_TRUE(remote::SelectedIndices(Control(kLineList)).empty());
    EXPECT_FALSE(remote::IsEnabled(Control(kCopy)));
  }

  void ExpectConverted(const std::vector<std::string>& outputLines) {
    EXPECT_EQ(remote::ListEntries(Control(kLineList)), outputLines);
    EXPECT_EQ(remote::SelectedIndices(Control(kLineList)), AllIndices(outputLines.size()));
    EXPECT_TRUE(remote::IsEnabled(Control(kCopy)));
  }

  void ExpectStyle(bool charStyle) {
    EXPECT_EQ(remote::IsChecked(Control(kModeString)), !charStyle);
    EXPECT_EQ(remote::IsChecked(Control(kModeChar)), charStyle);
  }

  // Copies and checks the clipboard and the clipboard edit box byte for byte.
  void CopyAndExpect(const std::string& expected) {
    ASSERT_TRUE(clipboard::Clear());
    Click(kCopy);
    std::string copied;
    ASSERT_TRUE(clipboard::ReadText(&copied)) << "no text reached the clipboard";
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(remote::TextOf(Control(kClipText)), expected);
  }

  void ExpectStoredSettings(const std::string& path, DWORD mode) {
    settings::Value value;
    ASSERT_TRUE(settings::Read(L"file", L"html", &value)) << "no file/html value";
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(settings::AnsiString(value), path);
    ASSERT_TRUE(settings::Read(L"mode", L"convert", &value)) << "no mode/convert value";
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(settings::Dword(value), mode);
  }

  VarnelleProcess app_;
  XDisplay display_;
};

TEST_F(VarnelleEndToEnd, FirstStartShowsAnEmptyFormAndStoresTheDefaults) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Screenshot({app_.Frame()}, L"e2e-1-first-start");
  EXPECT_EQ(remote::TextOf(Control(kPathBox)), "");
  ExpectLoaded({});
  ExpectStyle(false);
  ASSERT_NO_FATAL_FAILURE(Close());
  ExpectStoredSettings("", 0);
}

TEST_F(VarnelleEndToEnd, StringStyleCopiesThePageByteForByte) {
  const std::string path = ToAnsi(fixtures::PathOf(kPage));
  const std::vector<std::string> stringLines = fixtures::Lines(kPageAsString, "\n");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Browse(kPage, L"e2e-2-open-dialog"));
  ExpectLoaded(fixtures::Lines(kPage, "\r\n"));
  Screenshot({app_.Frame()}, L"e2e-3-loaded");

  Click(kConvert);
  ExpectConverted(stringLines);
  Screenshot({app_.Frame()}, L"e2e-4-converted-string");
  ASSERT_NO_FATAL_FAILURE(CopyAndExpect(fixtures::Bytes(kPageAsString)));

  // A cancelled dialog changes nothing, not even a converted list.
  ASSERT_NO_FATAL_FAILURE(CancelBrowse());
  EXPECT_EQ(remote::TextOf(Control(kPathBox)), path);
  ExpectConverted(stringLines);
  ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(VarnelleEndToEnd, CharStyleCopiesChosenLinesAndSurvivesARestart) {
  const std::vector<std::string> sourceLines = fixtures::Lines(kPage, "\r\n");
  const std::vector<std::string> stringLines = fixtures::Lines(kPageAsString, "\n");
  const std::vector<std::string> charLines = fixtures::Lines(kPageAsChar, "\n");
  ASSERT_EQ(charLines.size(), 9u);

  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Browse(kPage));
  Click(kConvert);

  // A style click leaves the converted lines alone; reloading brings back
  // the source lines for the new style.
  Click(kModeChar);
  ExpectStyle(true);
  ExpectConverted(stringLines);
  ASSERT_NO_FATAL_FAILURE(Browse(kPage));
  ExpectLoaded(sourceLines);

  Click(kConvert);
  ExpectConverted(charLines);

  // The title with 表 (95 5C), the tabbed line with a percent sign, and the
  // line with ソ (83 5C): picked out of the list as Ctrl+clicks would.
  ASSERT_TRUE(remote::SelectOnly(Control(kLineList), {2, 4, 6}));
  EXPECT_EQ(remote::SelectedIndices(Control(kLineList)), (std::vector<int>{2, 4, 6}));
  ASSERT_NO_FATAL_FAILURE(CopyAndExpect(charLines[2] + "\n" + charLines[4] + "\n" + charLines[6] + "\n"));
  Screenshot({app_.Frame()}, L"e2e-5-char-copied");

  ASSERT_NO_FATAL_FAILURE(Close());
  const std::string path = ToAnsi(fixtures::PathOf(kPage));
  ExpectStoredSettings(path, 1);

  ASSERT_NO_FATAL_FAILURE(Start());
  Screenshot({app_.Frame()}, L"e2e-6-restarted");
  EXPECT_EQ(remote::TextOf(Control(kPathBox)), path);
  ExpectLoaded(sourceLines);
  ExpectStyle(true);
  ASSERT_NO_FATAL_FAILURE(Close());
}

// A UTF-8 page is shown as its characters, and pasted as them into a
// Unicode editor, while the plain text keeps the page's own bytes.
TEST_F(VarnelleEndToEnd, Utf8PageIsShownAndPastedAsItsCharacters) {
  const std::string expected = fixtures::Bytes(kUtf8PageAsString);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Browse(kUtf8Page));
  EXPECT_EQ(unicode::ListEntries(Control(kLineList)), unicode::FromUtf8(fixtures::Lines(kUtf8Page, "\n")));
  Screenshot({app_.Frame()}, L"e2e-7-utf8-loaded");

  Click(kConvert);
  EXPECT_EQ(unicode::ListEntries(Control(kLineList)),
            unicode::FromUtf8(fixtures::Lines(kUtf8PageAsString, "\n")));
  ASSERT_TRUE(clipboard::Clear());
  Click(kCopy);
  std::string copied;
  ASSERT_TRUE(clipboard::ReadText(&copied)) << "no text reached the clipboard";
  EXPECT_EQ(copied, expected);
  std::wstring pasted;
  ASSERT_TRUE(unicode::ReadClipboard(&pasted)) << "no Unicode text reached the clipboard";
  EXPECT_EQ(pasted, unicode::FromUtf8(expected));
  EXPECT_EQ(unicode::TextOf(Control(kClipText)), unicode::FromUtf8(expected));
  Screenshot({app_.Frame()}, L"e2e-8-utf8-copied");
  ASSERT_NO_FATAL_FAILURE(Close());
}

}  // namespace
