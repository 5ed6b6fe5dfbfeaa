// Drives the real Varnelle.exe through its document commands, command line
// and start-up from outside: menu commands arrive as WM_COMMAND like a menu
// click's, file names are typed into the real file dialogs over the X
// server, and the results are read from the window caption, the form, the
// files and the registry.

#include <windows.h>
#include <dde.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dde_client.h"
#include "e2e_options.h"
#include "fixture_files.h"
#include "framework/base/framework_ids.h"
#include "polling.h"
#include "remote_controls.h"
#include "resource.h"
#include "settings_probe.h"
#include "varnelle_process.h"
#include "x_display.h"

namespace {

const int kConvert = IDC_CONVERT;
const int kLineList = IDC_LINE_LIST;
const int kCopy = IDC_COPY;
const int kModeChar = IDC_MODE_CHAR;

const UINT kFileNew = ID_FILE_NEW;
const UINT kFileOpen = ID_FILE_OPEN;
const UINT kFileSave = ID_FILE_SAVE;
const UINT kFileSaveAs = ID_FILE_SAVE_AS;
const UINT kFirstRecentFile = ID_FILE_MRU_FILE1;
const UINT kAppAbout = ID_APP_ABOUT;

const DWORD kTimeoutMs = 20000;

const wchar_t kPage[] = L"page.html";
const wchar_t kAppKey[] = L"Software\\Varnelle for Zezoroza sketch\\Varnelle";
// "無題" (untitled) in code page 932.
const char kUntitled[] = "\x96\xB3\x91\xE8";

std::string Caption(const char* title) { return std::string("Varnelle - ") + title; }

struct TextsSearch {
  std::vector<std::string> texts;
};

BOOL CALLBACK CollectText(HWND child, LPARAM param) {
  reinterpret_cast<TextsSearch*>(param)->texts.push_back(remote::TextOf(child));
  return TRUE;
}

// The texts of a window's descendants, such as a message box's message.
std::vector<std::string> ChildTexts(HWND parent) {
  TextsSearch search;
  EnumChildWindows(parent, CollectText, reinterpret_cast<LPARAM>(&search));
  return search.texts;
}

bool AnyTextContains(HWND parent, const std::string& part) {
  for (const std::string& text : ChildTexts(parent))
    if (text.find(part) != std::string::npos) return true;
  return false;
}

bool KeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring DefaultValue(HKEY root, const std::wstring& path) {
  wchar_t value[1024] = {};
  LONG size = sizeof value;
  if (RegQueryValueW(root, path.c_str(), value, &size) != ERROR_SUCCESS) return L"";
  return value;
}

void WriteSetting(const wchar_t* section, const wchar_t* entry, const std::wstring& value) {
  const std::wstring path = std::wstring(kAppKey) + L"\\" + section;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

std::string StoredString(const wchar_t* section, const wchar_t* entry) {
  settings::Value value;
  if (!settings::Read(section, entry, &value)) return "(missing)";
  return settings::AnsiString(value);
}

// A fresh folder in the temporary folder, emptied of earlier runs' files.
std::wstring ScratchFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return folder;
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << bytes;
}

bool ReadFile(const std::wstring& path, std::string* bytes) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The title the system shows for a file, as the caption shows it.
std::string FileTitle(const std::wstring& path) {
  wchar_t title[MAX_PATH] = {};
  GetFileTitleW(path.c_str(), title, MAX_PATH);
  return ToAnsi(title);
}


class DocumentEndToEnd : public testing::Test {
 protected:
  DocumentEndToEnd()
      : display_(E2eOptions::Get().xdotool, E2eOptions::Get().import,
                 E2eOptions::Get().screenshots) {}

  void SetUp() override { ASSERT_TRUE(settings::Reset()) << "cannot remove old settings"; }
  void TearDown() override { settings::Reset(); }

  static std::wstring Program() { return WindowsPathOf(E2eOptions::Get().varnelle); }

  void Start(const std::wstring& arguments = L"") {
    std::wstring error;
    ASSERT_TRUE(app_.Start(Program(), &error, arguments)) << ToAnsi(error);
  }

  void Close() { ASSERT_TRUE(app_.Close()) << "the program did not end after WM_CLOSE"; }

  HWND Control(int id) {
    HWND control = app_.Control(id);
    EXPECT_TRUE(control != nullptr) << "no control " << id << " in the form";
    return control;
  }

  // A menu command, as a click on its item sends it.
  void Command(UINT id) { PostMessageW(app_.Frame(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  void Screenshot(std::initializer_list<HWND> windows, const wchar_t* name) {
    EXPECT_TRUE(display_.Screenshot(windows, name)) << "no screenshot " << ToAnsi(name);
  }

  // Waits until a dialog or message box of the program is the active window.
  HWND WaitForDialog() {
    HWND dialog = nullptr;
    const bool shown = WaitUntil(
        [&] { return (dialog = app_.FindDialog()) != nullptr && GetForegroundWindow() == dialog; },
        kTimeoutMs);
    if (!shown) Screenshot({}, L"document-failed-dialog");
    EXPECT_TRUE(shown) << "no active dialog";
    return shown ? dialog : nullptr;
  }

  void PressKeyToClose(HWND dialog, const wchar_t* keyName) {
    ASSERT_TRUE(display_.PressKey(dialog, keyName)) << "cannot run xdotool";
    const bool closed = WaitUntil([&] { return !IsWindow(dialog); }, kTimeoutMs);
    if (!closed) Screenshot({}, L"document-failed-close");
    ASSERT_TRUE(closed) << "the dialog stayed open";
  }

  // Types a path into the file dialog that the command opened and confirms
  // it with Enter. The name box is emptied first: Save As proposes a name.
  void ChooseInFileDialog(UINT command, const std::wstring& path) {
    Command(command);
    HWND dialog = WaitForDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(display_.PressKey(dialog, L"ctrl+a BackSpace"));
    // Keys typed at once after the chord may still be taken with Ctrl held.
    Sleep(500);
    ASSERT_TRUE(display_.Type(dialog, path)) << "cannot run xdotool";
    const std::string ansiPath = ToAnsi(path);
    const bool typed = WaitUntil([&] { return AnyTextContains(dialog, ansiPath); }, kTimeoutMs);
    if (!typed) {
      Screenshot({}, L"document-failed-typing");
      for (const std::string& text : ChildTexts(dialog)) ADD_FAILURE() << "dialog text: " << text;
    }
    ASSERT_TRUE(typed) << "the typed path never showed in the dialog";
    ASSERT_NO_FATAL_FAILURE(PressKeyToClose(dialog, L"Return"));
  }

  bool WaitForCaption(const std::string& caption) {
    return WaitUntil([&] { return remote::TextOf(app_.Frame()) == caption; }, kTimeoutMs);
  }

  // Remembers the fixture page as the form's source, so each reset of the
  // form is seen as the page's lines coming back.
  void RememberPage() { WriteSetting(L"file", L"html", fixtures::PathOf(kPage)); }

  void Convert() {
    ASSERT_TRUE(remote::Click(Control(kConvert)));
    ASSERT_TRUE(remote::IsEnabled(Control(kCopy)));
    ASSERT_NE(remote::ListEntries(Control(kLineList)), SourceLines());
  }

  static std::vector<std::string> SourceLines() { return fixtures::Lines(kPage, "\r\n"); }

  void ExpectFormReloaded() {
    EXPECT_EQ(remote::ListEntries(Control(kLineList)), SourceLines());
    EXPECT_FALSE(remote::IsEnabled(Control(kCopy)));
  }

  VarnelleProcess app_;
  XDisplay display_;
};

TEST_F(DocumentEndToEnd, FirstStartCreatesTheSettingsKeyWithoutARecentFileList) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(remote::TextOf(app_.Frame()), Caption(kUntitled));
  ASSERT_NO_FATAL_FAILURE(Close());
  const std::wstring key = kAppKey;
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key + L"\\Settings"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key + L"\\file"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key + L"\\mode"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key + L"\\Recent File List"));
  settings::Value value;
  EXPECT_FALSE(settings::Read(L"Settings", L"PreviewPages", &value));
}

TEST_F(DocumentEndToEnd, FileNewAfterAConversionResetsTheFormWithoutAQuestion) {
  RememberPage();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Convert());
  Command(kFileNew);
  ASSERT_TRUE(WaitUntil([&] { return !remote::IsEnabled(Control(kCopy)); }, kTimeoutMs));
  EXPECT_EQ(app_.FindDialog(), nullptr);
  EXPECT_EQ(remote::TextOf(app_.Frame()), Caption(kUntitled));
  ExpectFormReloaded();
  ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(DocumentEndToEnd, OpeningAnotherFileResetsTheFormAndOpeningItAgainChangesNothing) {
  const std::wstring folder = ScratchFolder(L"varnelle-open");
  const std::wstring document = folder + L"\\notes.txt";
  const std::string content = "not read\r\n";
  WriteFile(document, content);
  RememberPage();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Convert());

  ASSERT_NO_FATAL_FAILURE(ChooseInFileDialog(kFileOpen, document));
  ASSERT_TRUE(WaitForCaption(Caption(FileTitle(document).c_str())));
  ExpectFormReloaded();

  // The same document again, even spelled in other case: nothing happens.
  ASSERT_NO_FATAL_FAILURE(Convert());
  std::wstring otherCase = document;
  CharUpperBuffW(&otherCase[0], static_cast<DWORD>(otherCase.size()));
  ASSERT_NO_FATAL_FAILURE(ChooseInFileDialog(kFileOpen, otherCase));
  EXPECT_TRUE(remote::IsEnabled(Control(kCopy)));
  EXPECT_NE(remote::ListEntries(Control(kLineList)), SourceLines());
  EXPECT_EQ(remote::TextOf(app_.Frame()), Caption(FileTitle(document).c_str()));

  // The File menu with the recent file, for a person to look at.
  ASSERT_TRUE(display_.PressKey(app_.Frame(), L"alt+f"));
  Sleep(500);
  Screenshot({}, L"document-file-menu-recent");
  ASSERT_TRUE(display_.PressKey(app_.Frame(), L"Escape Escape"));

  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(StoredString(L"Recent File List", L"File1"), ToAnsi(document));
  std::string after;
  ASSERT_TRUE(ReadFile(document, &after));
  EXPECT_EQ(after, content);
}

TEST_F(DocumentEndToEnd, SavingAnUntitledDocumentAsksForANameAndWritesAnEmptyFile) {
  const std::wstring folder = ScratchFolder(L"varnelle-save");
  const std::wstring document = folder + L"\\saved.vrnl";
  ASSERT_NO_FATAL_FAILURE(Start());

  Command(kFileSave);
  HWND dialog = WaitForDialog();
  ASSERT_TRUE(dialog);
  // "無題.vrnl" is proposed.
  EXPECT_TRUE(AnyTextContains(dialog, std::string(kUntitled) + ".vrnl"));
  ASSERT_NO_FATAL_FAILURE(PressKeyToClose(dialog, L"Escape"));

  ASSERT_NO_FATAL_FAILURE(ChooseInFileDialog(kFileSave, document));
  ASSERT_TRUE(WaitForCaption(Caption(FileTitle(document).c_str())));
  std::string bytes = "x";
  ASSERT_TRUE(ReadFile(document, &bytes));
  EXPECT_EQ(bytes, "");

  // Save As with a name without extension: the document type's is added.
  ASSERT_NO_FATAL_FAILURE(ChooseInFileDialog(kFileSaveAs, folder + L"\\plain"));
  ASSERT_TRUE(WaitForCaption(Caption(FileTitle(folder + L"\\plain.vrnl").c_str())));
  ASSERT_TRUE(ReadFile(folder + L"\\plain.vrnl", &bytes));
  EXPECT_EQ(bytes, "");
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(StoredString(L"Recent File List", L"File1"), ToAnsi(folder + L"\\plain.vrnl"));
  EXPECT_EQ(StoredString(L"Recent File List", L"File2"), ToAnsi(document));
}

TEST_F(DocumentEndToEnd, SavingAFileThatWasNotEmptyAsksForANameAndLeavesItsBytes) {
  const std::wstring folder = ScratchFolder(L"varnelle-save-foreign");
  const std::wstring program = folder + L"\\setup.exe";
  const std::string bytes("MZ\x90\0\3\0\0\0program", 16);
  WriteFile(program, bytes);
  ASSERT_NO_FATAL_FAILURE(Start(L"\"" + program + L"\""));
  ASSERT_TRUE(WaitForCaption(Caption(FileTitle(program).c_str())));

  // Ctrl+S, as a user presses it: the save dialog proposes a name of the
  // document type beside the file, and cancelling it writes nothing.
  ASSERT_TRUE(display_.PressKey(app_.Frame(), L"ctrl+s"));
  HWND dialog = WaitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(AnyTextContains(dialog, "setup.vrnl"));
  ASSERT_NO_FATAL_FAILURE(PressKeyToClose(dialog, L"Escape"));
  EXPECT_EQ(remote::TextOf(app_.Frame()), Caption(FileTitle(program).c_str()));
  ASSERT_NO_FATAL_FAILURE(Close());
  std::string after;
  ASSERT_TRUE(ReadFile(program, &after));
  EXPECT_EQ(after, bytes);
}

TEST_F(DocumentEndToEnd, ARecentFileThatIsGoneIsReportedWithItsPathAndLeavesTheList) {
  const std::wstring folder = ScratchFolder(L"varnelle-recent");
  const std::wstring gone = folder + L"\\gone.vrnl";
  WriteSetting(L"Recent File List", L"File1", gone);
  ASSERT_NO_FATAL_FAILURE(Start());
  Command(kFirstRecentFile);
  HWND box = WaitForDialog();
  ASSERT_TRUE(box);
  EXPECT_TRUE(AnyTextContains(box, ToAnsi(gone)));
  EXPECT_EQ(remote::TextOf(box), "Varnelle");
  ASSERT_NO_FATAL_FAILURE(PressKeyToClose(box, L"Return"));
  EXPECT_EQ(remote::TextOf(app_.Frame()), Caption(kUntitled));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::wstring(kAppKey) + L"\\Recent File List"));
}

TEST_F(DocumentEndToEnd, StartingWithAMissingFileReportsItAndEnds) {
  const std::wstring folder = ScratchFolder(L"varnelle-missing");
  const std::wstring missing = folder + L"\\missing.vrnl";
  ASSERT_TRUE(app_.Launch(Program(), L"\"" + missing + L"\""));
  HWND box = WaitForDialog();
  ASSERT_TRUE(box);
  EXPECT_TRUE(AnyTextContains(box, ToAnsi(missing)));
  EXPECT_FALSE(app_.FindFrameNow()) << "the form showed for a file that does not exist";
  ASSERT_NO_FATAL_FAILURE(PressKeyToClose(box, L"Return"));
  EXPECT_TRUE(app_.WaitForExit(kTimeoutMs));
}

TEST_F(DocumentEndToEnd, UnregisterRemovesTheSettingsAndTheNextStartIsAFirstStart) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(remote::Click(Control(kModeChar)));
  ASSERT_NO_FATAL_FAILURE(Close());
  ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, kAppKey));

  ASSERT_TRUE(app_.Launch(Program(), L"/Unregister"));
  HWND box = WaitForDialog();
  ASSERT_TRUE(box);
  EXPECT_EQ(remote::TextOf(box), "Varnelle");
  ASSERT_NO_FATAL_FAILURE(PressKeyToClose(box, L"Return"));
  ASSERT_TRUE(app_.WaitForExit(kTimeoutMs));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kAppKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Varnelle for Zezoroza sketch"));

  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_FALSE(remote::IsChecked(Control(kModeChar)));
  ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(DocumentEndToEnd, UnregisterStartedByOleRemovesTheSettingsWithoutAMessage) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Close());
  ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, kAppKey));
  ASSERT_TRUE(app_.Launch(Program(), L"/Unregister /Embedding"));
  ASSERT_TRUE(app_.WaitForExit(kTimeoutMs)) << "the program waited, as for a message";
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kAppKey));
}

TEST_F(DocumentEndToEnd, RegisterEndsWithoutAWindowAndWritesNoSettings) {
  ASSERT_TRUE(app_.Launch(Program(), L"/Register"));
  ASSERT_TRUE(app_.WaitForExit(kTimeoutMs));
  EXPECT_EQ(app_.FindDialog(), nullptr);
  settings::Value value;
  EXPECT_FALSE(settings::Read(L"file", L"html", &value));
  EXPECT_FALSE(settings::Read(L"mode", L"convert", &value));
  // Reading the list at start-up may leave its section, but nothing is in it.
  EXPECT_FALSE(settings::Read(L"Recent File List", L"File1", &value));
}

TEST_F(DocumentEndToEnd, PrintingFromTheShellOpensTheDocumentHiddenAndEnds) {
  const std::wstring folder = ScratchFolder(L"varnelle-print");
  const std::wstring document = folder + L"\\print me.vrnl";
  WriteFile(document, "");
  for (const std::wstring& arguments :
       {L"/p \"" + document + L"\"", L"/pt \"" + document + L"\" \"Printer\" drv port"}) {
    SCOPED_TRACE(ToAnsi(arguments));
    ASSERT_TRUE(app_.Launch(Program(), arguments));
    DWORD exitCode = 1;
    ASSERT_TRUE(app_.WaitForExit(kTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(app_.FindFrameNow()) << "a window was left showing";
  }
  EXPECT_EQ(StoredString(L"Recent File List", L"File1"), ToAnsi(document));
}

TEST_F(DocumentEndToEnd, TheShellCommandsNameTheProgramQuotedWhenItsPathHasASpace) {
  // A copy of the program in a folder with a space, as under "Program Files".
  const std::wstring folder = ScratchFolder(L"varnelle with space");
  const std::wstring copy = folder + L"\\Varnelle.exe";
  ASSERT_TRUE(CopyFileW(Program().c_str(), copy.c_str(), FALSE));
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Varnelle.Document");
  ASSERT_TRUE(app_.Launch(copy, L"/Register"));
  ASSERT_TRUE(app_.WaitForExit(kTimeoutMs));

  // The program names itself by its short path where the system has one.
  wchar_t shortPath[MAX_PATH] = {};
  std::wstring path = GetShortPathNameW(copy.c_str(), shortPath, MAX_PATH) ? shortPath : copy;
  if (path.find(L' ') != std::wstring::npos) path = L"\"" + path + L"\"";
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, L"Varnelle.Document"), L"Varnelle.Document");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, L"Varnelle.Document\\DefaultIcon"), path + L",1");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, L"Varnelle.Document\\shell\\open\\command"),
            path + L" \"%1\"");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, L"Varnelle.Document\\shell\\print\\command"),
            path + L" /p \"%1\"");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, L"Varnelle.Document\\shell\\printto\\command"),
            path + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, L".vrnl"), L"Varnelle.Document");
}

TEST_F(DocumentEndToEnd, TheAboutBoxIsModalAndClosesEveryWay) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Way {
    const wchar_t* name;
    bool byKey;
  };
  const Way ways[] = {{L"ok", false}, {L"Return", true}, {L"Escape", true}, {L"close", false}};
  for (const Way& way : ways) {
    SCOPED_TRACE(ToAnsi(way.name));
    Command(kAppAbout);
    HWND box = WaitForDialog();
    ASSERT_TRUE(box);
    EXPECT_FALSE(IsWindowEnabled(app_.Frame())) << "the main window is usable under the About box";
    EXPECT_TRUE(AnyTextContains(box, "Varnelle, Version 1.1"));
    if (way.byKey) {
      ASSERT_NO_FATAL_FAILURE(PressKeyToClose(box, way.name));
    } else {
      if (lstrcmpW(way.name, L"ok") == 0) {
        Screenshot({app_.Frame(), box}, L"document-about-box");
        ASSERT_TRUE(remote::PostClick(GetDlgItem(box, IDOK)));
      } else {
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kTimeoutMs));
    }
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(app_.Frame()) != FALSE; }, kTimeoutMs));
  }
  ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(DocumentEndToEnd, OfTwoInstancesTheOneClosedLastKeepsItsSettings) {
  VarnelleProcess second;
  ASSERT_NO_FATAL_FAILURE(Start());
  std::wstring error;
  ASSERT_TRUE(second.Start(Program(), &error)) << ToAnsi(error);
  ASSERT_TRUE(remote::Click(Control(kModeChar)));
  ASSERT_NO_FATAL_FAILURE(Close());
  settings::Value value;
  ASSERT_TRUE(settings::Read(L"mode", L"convert", &value));
  EXPECT_EQ(settings::Dword(value), 1u);
  ASSERT_TRUE(second.Close());
  ASSERT_TRUE(settings::Read(L"mode", L"convert", &value));
  EXPECT_EQ(settings::Dword(value), 0u);
}

TEST_F(DocumentEndToEnd, TheShellsDdeOpenRequestOpensTheDocument) {
  const std::wstring folder = ScratchFolder(L"varnelle-dde");
  const std::wstring document = folder + L"\\by dde.vrnl";
  WriteFile(document, "");
  RememberPage();
  ASSERT_NO_FATAL_FAILURE(Start(L"/dde"));
  ASSERT_NO_FATAL_FAILURE(Convert());

  DdeClient client;
  HWND server = client.Initiate(L"VARNELLE", L"System");
  ASSERT_EQ(server, app_.Frame());
  EXPECT_EQ(client.Execute("[open(\"" + ToAnsi(document) + "\")]", kTimeoutMs),
            DdeClient::Answer::kTaken);
  ASSERT_TRUE(WaitForCaption(Caption(FileTitle(document).c_str())));
  ExpectFormReloaded();
  client.Terminate();
  ASSERT_NO_FATAL_FAILURE(Close());
}


// The path of the document-file message in a message box, found by the
// folder it lies in; empty when the box names none.
std::string ReportedPath(HWND box, const std::string& folder) {
  for (const std::string& text : ChildTexts(box)) {
    const std::string::size_type at = text.find(folder);
    const std::string::size_type end = at == std::string::npos ? at : text.find(".vrnl", at);
    if (end != std::string::npos) return text.substr(at, end + 5 - at);
  }
  return std::string();
}

// Wine waits about 2 s for a window manager, which the virtual display has
// not, each time a managed top-level window such as a message box goes. For
// a run with many boxes the program's windows are handed to X unmanaged
// while it starts; what the program asks of Windows is the same, and on
// Windows the key means nothing.
class UnmanagedWindowsUnderWine {
 public:
  explicit UnmanagedWindowsUnderWine(const std::wstring& program)
      : key_(L"Software\\Wine\\AppDefaults\\" + program.substr(program.find_last_of(L'\\') + 1)) {
    HKEY key = nullptr;
    const std::wstring driverKey = key_ + L"\\X11 Driver";
    if (RegCreateKeyExW(HKEY_CURRENT_USER, driverKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return;
    RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t));
    RegCloseKey(key);
  }
  ~UnmanagedWindowsUnderWine() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }

 private:
  std::wstring key_;
};

TEST_F(DocumentEndToEnd, AFloodOfDdeOpensIsTakenInTurnAndEachTakenFileReportedOnce) {
  const std::wstring folder = ScratchFolder(L"varnelle-dde-flood");
  const std::string ansiFolder = ToAnsi(folder);
  const std::wstring document = folder + L"\\after the flood.vrnl";
  WriteFile(document, "");
  {
    UnmanagedWindowsUnderWine unmanaged(Program());
    ASSERT_NO_FATAL_FAILURE(Start());
  }
  DdeClient client;
  ASSERT_EQ(client.Initiate(L"VARNELLE", L"System"), app_.Frame());

  // A thousand executes in a row, each for a file that is not there, each
  // sent once the previous one is answered: the first file's message box
  // is up for all but the first few.
  std::multiset<std::string> taken;
  int busy = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::string path = ansiFolder + "\\missing-" + std::to_string(i) + ".vrnl";
    const DdeClient::Answer answer = client.Execute("[open(\"" + path + "\")]", kTimeoutMs);
    ASSERT_NE(answer, DdeClient::Answer::kNone) << "no answer to execute " << i;
    if (answer == DdeClient::Answer::kTaken) taken.insert(path);
    if (answer == DdeClient::Answer::kBusy) ++busy;
  }
  EXPECT_GT(busy, 0) << "the flood was taken whole instead of answered busy";

  // Each taken file is reported in a box of its own, one after the other.
  std::multiset<std::string> reported;
  for (size_t i = 0; i < taken.size(); ++i) {
    HWND box = WaitForDialog();
    ASSERT_TRUE(box) << reported.size() << " of " << taken.size() << " taken files reported";
    reported.insert(ReportedPath(box, ansiFolder));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kTimeoutMs));
  }
  EXPECT_EQ(reported, taken);

  // The program still answers and opens: no box is left before this file.
  EXPECT_EQ(client.Execute("[open(\"" + ToAnsi(document) + "\")]", kTimeoutMs),
            DdeClient::Answer::kTaken);
  ASSERT_TRUE(WaitForCaption(Caption(FileTitle(document).c_str())));
  EXPECT_EQ(app_.FindDialog(), nullptr);
  client.Terminate();
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(StoredString(L"Recent File List", L"File1"), ToAnsi(document));
}

TEST_F(DocumentEndToEnd, AStartThatWillEndTakesNoDdeOpen) {
  const std::wstring folder = ScratchFolder(L"varnelle-dde-ending");
  const std::wstring missing = folder + L"\\missing.vrnl";
  const std::wstring offered = folder + L"\\offered.vrnl";
  WriteFile(offered, "");
  ASSERT_TRUE(app_.Launch(Program(), L"\"" + missing + L"\""));
  HWND box = WaitForDialog();
  ASSERT_TRUE(box);

  // While the not-found box is up, the shell finds no server, and a client
  // that addresses the half-made frame itself is refused.
  DdeClient client;
  EXPECT_EQ(client.Initiate(L"VARNELLE", L"System"), nullptr);
  HWND halfMade = app_.FindFrameEvenHidden();
  ASSERT_TRUE(halfMade);
  EXPECT_EQ(client.Execute("[open(\"" + ToAnsi(offered) + "\")]", kTimeoutMs, halfMade),
            DdeClient::Answer::kRefused);

  ASSERT_NO_FATAL_FAILURE(PressKeyToClose(box, L"Return"));
  EXPECT_TRUE(app_.WaitForExit(kTimeoutMs));
  EXPECT_EQ(StoredString(L"Recent File List", L"File1"), "(missing)");
}

}  // namespace
