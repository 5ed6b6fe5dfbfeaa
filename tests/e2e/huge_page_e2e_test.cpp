// Huge pages against the real program: it keeps answering while it loads
// one, Esc stops a load and leaves no part of the page behind, a page no
// board could hold is loaded only when the user says so, and copying a
// huge conversion does not take many times the text's size in memory.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "clipboard_probe.h"
#include "e2e_options.h"
#include "polling.h"
#include "remote_controls.h"
#include "resource.h"
#include "settings_probe.h"
#include "varnelle_process.h"

namespace {

const int kPathBox = IDC_SOURCE_PATH;
const int kConvert = IDC_CONVERT;
const int kLineList = IDC_LINE_LIST;
const int kCopy = IDC_COPY;
const int kClipText = IDC_CLIP_TEXT;

// How long the window may take to answer while it loads.
const UINT kAnswerMs = 1000;
// How long a load of a million lines may take in all. Wine's list box
// grows its storage a few items at a time, so there adding is far slower
// than on Windows; the window answers all the same.
const DWORD kMillionLinesLoadMs = 240000;
const DWORD kLoadMs = 60000;
const DWORD kQuestionMs = 20000;

const std::string kReady = "\x83\x8C\x83\x66\x83\x42";  // "レディ" in code page 932

const char kMegabyteMark[] = " MB ";

// A file of these bytes in the temporary folder, removed with the object.
class TempPage {
 public:
  TempPage(const wchar_t* name, const std::string& bytes) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    path_ = std::wstring(folder) + name;
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    written_ = file != INVALID_HANDLE_VALUE &&
               WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  ~TempPage() { DeleteFileW(path_.c_str()); }
  TempPage(const TempPage&) = delete;
  TempPage& operator=(const TempPage&) = delete;

  bool Written() const { return written_; }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  bool written_ = false;
};

// A page of lines of lineLength bytes and LF, size bytes in all.
std::string PageOfLines(size_t size, size_t lineLength) {
  std::string line(lineLength, 'x');
  line[0] = '<';
  line += '\n';
  std::string page;
  page.reserve(size);
  while (page.size() + line.size() <= size) page += line;
  page.append(size - page.size(), '\n');
  return page;
}

void RememberPage(const std::wstring& path) {
  const std::wstring key = L"Software\\Varnelle for Zezoroza sketch\\Varnelle\\file";
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(handle, L"html", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
}

// Whether the window answers a message within kAnswerMs, and with what.
bool Answers(HWND window, UINT message, LRESULT* result = nullptr) {
  DWORD_PTR answer = 0;
  const bool answered =
      SendMessageTimeoutW(window, message, 0, 0, SMTO_NORMAL, kAnswerMs, &answer) != 0;
  if (result) *result = static_cast<LRESULT>(answer);
  return answered;
}

LRESULT CountOf(HWND listBox) {
  LRESULT count = -1;
  return Answers(listBox, LB_GETCOUNT, &count) ? count : -1;
}

class HugePageEndToEnd : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(settings::Reset()) << "cannot remove old settings"; }
  void TearDown() override { settings::Reset(); }

  void StartWithRememberedPage(const TempPage& page) {
    ASSERT_TRUE(page.Written());
    RememberPage(page.Path());
    std::wstring error;
    ASSERT_TRUE(app_.Start(WindowsPathOf(E2eOptions::Get().varnelle), &error)) << ToAnsi(error);
  }

  HWND Control(int id) {
    HWND control = app_.Control(id);
    EXPECT_TRUE(control != nullptr) << "no control " << id << " in the form";
    return control;
  }

  HWND StatusBar() { return FindWindowExW(app_.Frame(), nullptr, L"msctls_statusbar32", nullptr); }
  std::string Status() { return remote::TextOf(StatusBar()); }

  // Starts the program with a remembered page over 16 MB, waits for its
  // question and answers it with the button `answer`; returns the
  // question's text.
  std::string StartAndAnswerQuestion(int answer) {
    if (!app_.Launch(WindowsPathOf(E2eOptions::Get().varnelle), L"")) return "(not started)";
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = app_.FindDialog()) != nullptr; }, kQuestionMs))
      return "(no question)";
    std::string question;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      const std::string text = remote::TextOf(child);
      if (text.size() > question.size()) question = text;
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return app_.FindFrameNow(); }, kQuestionMs)) << "no form after the question";
    return question;
  }

  VarnelleProcess app_;
};

TEST_F(HugePageEndToEnd, AMillionLinePageLoadsWhileTheWindowAnswersWithinASecond) {
  TempPage page(L"varnelle_million_lines.html", std::string(1000000, '\n'));
  ASSERT_NO_FATAL_FAILURE(StartWithRememberedPage(page));
  HWND list = Control(kLineList);
  bool sawProgress = false;
  int unanswered = 0;
  const bool loaded = WaitUntil(
      [&] {
        if (!Answers(app_.Frame(), WM_NULL)) ++unanswered;
        const std::string status = Status();
        sawProgress = sawProgress || status.find('%') != std::string::npos;
        return CountOf(list) == 1000000 && status == kReady;
      },
      kMillionLinesLoadMs);
  EXPECT_TRUE(loaded) << "entries after the wait: " << CountOf(list);
  EXPECT_EQ(unanswered, 0) << "times the window did not answer within a second";
  EXPECT_TRUE(sawProgress) << "no progress in the status bar";
  EXPECT_TRUE(remote::IsEnabled(Control(kConvert)));
  EXPECT_FALSE(remote::IsEnabled(Control(kCopy)));
  EXPECT_TRUE(app_.Close());
}

TEST_F(HugePageEndToEnd, EscStopsTheLoadAndLeavesTheListEmpty) {
  TempPage page(L"varnelle_million_lines.html", std::string(1000000, '\n'));
  ASSERT_NO_FATAL_FAILURE(StartWithRememberedPage(page));
  HWND list = Control(kLineList);
  ASSERT_TRUE(WaitUntil([&] { return CountOf(list) > 0; }, kLoadMs)) << "the load never began";
  EXPECT_FALSE(remote::IsEnabled(Control(kConvert))) << "a part of the page could be converted";
  PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageW(list, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  // Stopped: the list is empty, now and a while later, and the status bar
  // says why.
  EXPECT_TRUE(WaitUntil([&] { return CountOf(list) == 0 && Status().find('%') == std::string::npos; },
                        kLoadMs))
      << "entries after Esc: " << CountOf(list) << ", status " << Status();
  Sleep(500);
  EXPECT_EQ(CountOf(list), 0);
  EXPECT_NE(Status(), kReady);
  EXPECT_NE(Status(), "");
  EXPECT_TRUE(remote::IsEnabled(Control(kConvert)));
  EXPECT_FALSE(remote::IsEnabled(Control(kCopy)));
  EXPECT_EQ(remote::TextOf(Control(kPathBox)), ToAnsi(page.Path()));
  EXPECT_TRUE(app_.Close());
}

TEST_F(HugePageEndToEnd, APageOverSixteenMegabytesIsLoadedOnlyWhenTheUserSaysYes) {
  const size_t kSize = 17 * 1024 * 1024;
  TempPage page(L"varnelle_17mb.html", PageOfLines(kSize, 4000));
  ASSERT_TRUE(page.Written());
  RememberPage(page.Path());

  const std::string refused = StartAndAnswerQuestion(IDNO);
  EXPECT_NE(refused.find("17 MB"), std::string::npos) << refused;
  ASSERT_NE(app_.Frame(), nullptr);
  EXPECT_EQ(CountOf(Control(kLineList)), 0);
  EXPECT_EQ(remote::TextOf(Control(kPathBox)), ToAnsi(page.Path()));
  EXPECT_TRUE(app_.Close());

  const std::string accepted = StartAndAnswerQuestion(IDYES);
  EXPECT_EQ(accepted, refused);
  ASSERT_NE(app_.Frame(), nullptr);
  const LRESULT lines = static_cast<LRESULT>(kSize / 4001 + kSize % 4001);  // then empty lines
  EXPECT_TRUE(WaitUntil([&] { return CountOf(Control(kLineList)) == lines && Status() == kReady; }, kLoadMs))
      << "entries: " << CountOf(Control(kLineList));
  EXPECT_TRUE(app_.Close());
}

// The most memory the process uses until stop is set, looked at every
// millisecond.
class PeakMemoryWatch {
 public:
  explicit PeakMemoryWatch(HANDLE process) : process_(process), thread_([this] { Watch(); }) {}
  ~PeakMemoryWatch() { Stop(); }
  size_t Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return peak_;
  }

  static size_t Now(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
    return counters.PagefileUsage;
  }

 private:
  void Watch() {
    while (!stop_) {
      peak_ = std::max(peak_, Now(process_));
      Sleep(1);
    }
  }

  HANDLE process_;
  std::atomic<bool> stop_{false};
  size_t peak_ = 0;
  std::thread thread_;
};

TEST_F(HugePageEndToEnd, CopyOfAHugeConversionTakesAtMostFourTimesTheTextInMemory) {
  const size_t kSize = 50 * 1024 * 1024;
  TempPage page(L"varnelle_50mb.html", PageOfLines(kSize, 2000));
  ASSERT_TRUE(page.Written());
  RememberPage(page.Path());
  StartAndAnswerQuestion(IDYES);
  ASSERT_NE(app_.Frame(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return CountOf(Control(kLineList)) > 0 && Status() == kReady; }, kLoadMs));
  ASSERT_TRUE(remote::Click(Control(kConvert)));
  ASSERT_TRUE(clipboard::Clear());

  HANDLE process = app_.ProcessHandle();
  const size_t before = PeakMemoryWatch::Now(process);
  ASSERT_GT(before, 0u) << "cannot read the program's memory";
  size_t peak = 0;
  {
    PeakMemoryWatch watch(process);
    ASSERT_TRUE(remote::Click(Control(kCopy)));
    peak = watch.Stop();
  }
  std::string copied;
  ASSERT_TRUE(clipboard::ReadText(&copied));
  // Each line of 2,000 bytes becomes "\thtml += \"...\\n\";" and a line feed.
  const size_t lines = kSize / 2001;
  const size_t trailing = kSize % 2001;  // empty lines
  EXPECT_EQ(copied.size(), lines * (2000 + 15) + trailing * 15);
  EXPECT_EQ(copied.substr(0, 12), "\thtml += \"<x");
  EXPECT_LE(peak - before, 4 * copied.size())
      << "memory before the copy " << before << ", at most during it " << peak;
  EXPECT_NE(Status().find(kMegabyteMark), std::string::npos) << Status();
  EXPECT_EQ(remote::TextOf(Control(kClipText)), "");
  EXPECT_TRUE(app_.Close());
}

}  // namespace
