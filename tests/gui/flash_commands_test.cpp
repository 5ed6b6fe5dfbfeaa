// The form's context menu: its items grey without a page, its copies equal
// to what varnelle-convert writes for the same file, the Uno warning at the
// converter's figures, and Esc during a big copy.
#include "gui_support.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <iterator>

#include "framework/base/ansi_text.h"
#include "framework/base/framework_ids.h"
#include "framework/frame/frame_wnd.h"
#include "framework/frame/menu_item_ui.h"
#include "resource.h"
#include "utf16_text.h"
#include "varnelle_view.h"

namespace gui {
namespace {

// The converter built beside the program, as Wine shows its Unix path.
std::string ConverterPath() {
    std::string path = "Z:" VARNELLE_CONVERT_PATH;
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

// What the converter writes into a file with these arguments; nothing when
// it fails.
std::optional<std::string> ConverterOutput(const std::string& arguments) {
    const std::string output = TempPath("converter_output");
    ::DeleteFileA(output.c_str());
    std::string commandLine = "\"" + ConverterPath() + "\" --output \"" + output + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process))
        return std::nullopt;
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    std::ifstream file(output, std::ios::binary);
    if (exitCode != 0 || !file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct Page {
    const char* what;
    std::string bytes;
    bool isUtf8;
};

// A NUL, a lone CR, a tab, and an end-of-file byte with bytes after it.
constexpr char kControls[] = "a\0b\rc\td\x1A" "after the end";

std::vector<Page> TestPages() {
    std::string binary;
    for (int i = 0; i < 256 * 8; ++i)
        binary += static_cast<char>((i * 37 + i / 256) & 0xFF);
    return {
        // Shift_JIS whose second bytes are backslashes: 表, ソ, 能.
        {"shift_jis", "<p>\x95\x5C\x83\x5C\x94\x5C \"x\" 100%</p>\r\n<p>\\n?\?=</p>\r\n", false},
        {"utf8", "<p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \"q\" \\ 100%</p>\n<i>\xE2\x9C\x93</i>\n", true},
        {"long_lines", std::string(5000, 'a') + "\n" + std::string(9000, '"') + "\r\n" + std::string(4095, 'z'), false},
        {"empty", "", false},
        {"controls", std::string(kControls, sizeof kControls - 1), false},
        {"binary", binary, false},
    };
}

class FlashCommandsTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        StartApp();
    }

    // A command of the context menu, as choosing it sends it to the frame.
    void Choose(UINT id) { ::SendMessageA(Frame()->m_hWnd, WM_COMMAND, id, 0); }

    // Handles messages until the command's work has ended; false when it
    // has not after a minute.
    bool FinishWork() {
        const ULONGLONG deadline = ::GetTickCount64() + 60000;
        while (View()->IsMakingFlashOutput() && ::GetTickCount64() < deadline) {
            PumpMessages();
            ::Sleep(10);
        }
        return !View()->IsMakingFlashOutput();
    }

    // The menu's items as the menu shows them when it opens.
    std::vector<bool> MenuItemsEnabled() {
        HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_LINE_MENU));
        HMENU hPopup = ::GetSubMenu(hMenu, 0);
        CMenuItemUI::UpdateMenu(hPopup, Frame());
        std::vector<bool> enabled;
        for (UINT id : {ID_COPY_PROGMEM, ID_COPY_GZIP, ID_BUNDLE_FOLDER})
            enabled.push_back((::GetMenuState(hPopup, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0);
        ::DestroyMenu(hMenu);
        return enabled;
    }


    bool StatusSays(const std::wstring& words) const { return StatusText().find(words) != std::wstring::npos; }
};

TEST_F(FlashCommandsTest, TheCopiesAreGreyUntilAPageIsLoadedAndTheBundleNever) {
    EXPECT_EQ(MenuItemsEnabled(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_COPY_PROGMEM));
    Load(WriteTempFile("page.html", "<p>x</p>\n"));
    EXPECT_EQ(MenuItemsEnabled(), (std::vector<bool>{true, true, true}));
    Click(IDC_CONVERT);
    EXPECT_EQ(MenuItemsEnabled(), (std::vector<bool>{true, true, true}));
    // A file that cannot be opened leaves the page shown, and its file.
    Load(TempPath("missing.html"));
    EXPECT_EQ(MenuItemsEnabled(), (std::vector<bool>{true, true, true}));
}

TEST_F(FlashCommandsTest, ProgmemCopyIsTheConvertersOutputAsTextAndForAUtf8PageAsUnicode) {
    for (const Page& page : TestPages()) {
        SCOPED_TRACE(page.what);
        const std::string path = WriteTempFile(std::string(page.what) + ".html", page.bytes);
        const std::optional<std::string> expected = ConverterOutput("--style progmem \"" + path + "\"");
        ASSERT_TRUE(expected);
        Load(path);
        SetClipboardText("before");
        Choose(ID_COPY_PROGMEM);
        ASSERT_TRUE(FinishWork());
        EXPECT_EQ(ClipboardText(), *expected);
        if (page.isUtf8) {
            EXPECT_EQ(ClipboardUnicodeText(), varnelle::WideFromUtf8(*expected));
        }
        EXPECT_TRUE(StatusSays(std::to_wstring(expected->size()))) << page.what;
    }
}

TEST_F(FlashCommandsTest, GzipCopyIsTheConvertersOutput) {
    for (const Page& page : TestPages()) {
        SCOPED_TRACE(page.what);
        const std::string path = WriteTempFile(std::string(page.what) + ".css", page.bytes);
        const std::optional<std::string> expected = ConverterOutput("--gzip \"" + path + "\"");
        ASSERT_TRUE(expected);
        Load(path);
        SetClipboardText("before");
        Choose(ID_COPY_GZIP);
        ASSERT_TRUE(FinishWork());
        EXPECT_EQ(ClipboardText(), *expected);
        EXPECT_TRUE(StatusSays(std::to_wstring(expected->size())));
    }
}

// Japanese file names reach the form in the ANSI code page, where the
// second byte of a Shift_JIS character may be a letter or a backslash; the
// arrays are named from the name's characters, as the converter names them.
TEST_F(FlashCommandsTest, JapaneseFileNamesGiveTheConvertersNames) {
    if (::GetACP() != 932)
        GTEST_SKIP() << "the ANSI code page is " << ::GetACP();
    const struct {
        const char* name;  // in Shift_JIS
        std::string bytes;
        const char* arrayName;
    } files[] = {
        {"\x83\x41\x83\x43\x83\x52\x83\x93.html", "<p>\x95\x5C\x8E\xA6</p>\n", "html"},  // アイコン, a Shift_JIS page
        {"\x95\x5C\x8E\xA6.css", "p{content:\"\xE8\xA1\xA8\xE7\xA4\xBA\"}\n", "css"},    // 表示, a UTF-8 page
        {"\x83\x5C\x81\x5B\x83\x58_v2.js", "var v = 2;\n", "v2_js"},                     // ソース_v2
    };
    const struct {
        UINT id;
        const char* arguments;
        const char* arraySuffix;
    } copies[] = {{ID_COPY_PROGMEM, "--style progmem", ""}, {ID_COPY_GZIP, "--gzip", "_gz"}};
    for (const auto& f : files) {
        const std::string path = WriteTempFile(f.name, f.bytes);
        Load(path);
        for (const auto& copy : copies) {
            SCOPED_TRACE(std::string(f.arrayName) + copy.arraySuffix);
            const std::optional<std::string> expected =
                ConverterOutput(std::string(copy.arguments) + " \"" + path + "\"");
            ASSERT_TRUE(expected);
            EXPECT_NE(expected->find(std::string(" ") + f.arrayName + copy.arraySuffix + "[] PROGMEM"),
                      std::string::npos);
            Choose(copy.id);
            ASSERT_TRUE(FinishWork());
            EXPECT_EQ(ClipboardText(), *expected);
        }
    }
}

// The folder command once its dialogs have answered.
TEST_F(FlashCommandsTest, TheFolderHeaderIsTheConvertersOutput) {
    const std::string folder = TempPath("web");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "\\css").c_str(), nullptr);
    for (const Page& page : TestPages())
        WriteTempFile(std::string("web\\") + (page.isUtf8 ? "css\\" : "") + page.what + ".html", page.bytes);
    const std::string header = TempPath("web_bundle.h");
    const std::optional<std::string> expected =
        ConverterOutput("--bundle \"" + folder + "\"");
    ASSERT_TRUE(expected);
    View()->FlashMenu().BundleFolder(WideFromAnsi(folder), WideFromAnsi(header));
    ASSERT_TRUE(FinishWork());
    std::ifstream file(header, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), *expected);
    EXPECT_TRUE(StatusSays(std::to_wstring(expected->size())));
}

TEST_F(FlashCommandsTest, AFolderWithNothingToBundleOrAHeaderThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    const std::string empty = TempPath("empty_web");
    ::CreateDirectoryA(empty.c_str(), nullptr);
    const std::string header = TempPath("empty_bundle.h");
    ::DeleteFileA(header.c_str());
    MessageBoxProbe probe = WithMessageBox([&] {
        View()->FlashMenu().BundleFolder(WideFromAnsi(empty), WideFromAnsi(header));
        FinishWork();
    });
    EXPECT_NE(probe.texts.find(empty), std::string::npos) << probe.texts;
    EXPECT_EQ(::GetFileAttributesA(header.c_str()), INVALID_FILE_ATTRIBUTES);

    const std::string folder = TempPath("web_unwritten");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    WriteTempFile("web_unwritten\\index.html", "<p>x</p>\n");
    const std::string nowhere = TempPath("no_such_folder\\web_bundle.h");
    probe = WithMessageBox([&] {
        View()->FlashMenu().BundleFolder(WideFromAnsi(folder), WideFromAnsi(nowhere));
        FinishWork();
    });
    EXPECT_NE(probe.texts.find(nowhere), std::string::npos) << probe.texts;
    EXPECT_EQ(::GetFileAttributesA(nowhere.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FlashCommandsTest, ACopyOfAFileGoneSinceItWasLoadedIsReportedWithItsPath) {
    const std::string path = WriteTempFile("gone.html", "<p>x</p>\n");
    Load(path);
    ::DeleteFileA(path.c_str());
    SetClipboardText("before");
    MessageBoxProbe probe = WithMessageBox([&] {
        Choose(ID_COPY_PROGMEM);
        FinishWork();
    });
    EXPECT_TRUE(probe.seen);
    EXPECT_NE(probe.texts.find(path), std::string::npos) << probe.texts;
    EXPECT_EQ(ClipboardText(), "before");
}

// A file over 16 MB, more than any board's flash, is refused with its size.
TEST_F(FlashCommandsTest, AFileLargerThanAnyFlashIsReportedWithItsSize) {
    const std::string larger(17 * 1024 * 1024, 'x');
    const std::string size = std::to_string(larger.size());
    const std::string path = WriteTempFile("larger.html", "<p>x</p>\n");
    Load(path);
    // The file grows once loaded: the copy reads it again, whole.
    WriteTempFile("larger.html", larger);
    SetClipboardText("before");
    MessageBoxProbe probe = WithMessageBox([&] {
        Choose(ID_COPY_GZIP);
        FinishWork();
    });
    EXPECT_NE(probe.texts.find(path), std::string::npos) << probe.texts;
    EXPECT_NE(probe.texts.find(size), std::string::npos) << probe.texts;
    EXPECT_EQ(ClipboardText(), "before");

    const std::string folder = TempPath("larger_web");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = WriteTempFile("larger_web\\index.html", larger);
    const std::string header = TempPath("larger_bundle.h");
    ::DeleteFileA(header.c_str());
    probe = WithMessageBox([&] {
        View()->FlashMenu().BundleFolder(WideFromAnsi(folder), WideFromAnsi(header));
        FinishWork();
    });
    EXPECT_NE(probe.texts.find(file), std::string::npos) << probe.texts;
    EXPECT_NE(probe.texts.find(size), std::string::npos) << probe.texts;
    EXPECT_EQ(::GetFileAttributesA(header.c_str()), INVALID_FILE_ATTRIBUTES);
}

struct UnoCase {
    int mode;
    std::size_t pageBytes;
    bool warned;
};

// The figures: an Uno serves at most 700 bytes in String, 650 in char.
const UnoCase kUnoCases[] = {
    {0, 700, false}, {0, 701, true}, {1, 650, false}, {1, 651, true},
};

// A page of that many bytes in lines of 50; its percent signs become %%
// in the char style, which rebuilds them as one byte each.
std::string PageOfBytes(std::size_t size) {
    std::string page;
    while (page.size() < size) {
        std::string line = "<p>100%</p>" + std::string(38, 'x') + "\n";
        page += line.substr(0, std::min(line.size(), size - page.size()));
    }
    return page;
}

TEST_F(FlashCommandsTest, TheUnoWarningComesAfterConvertAndCopyExactlyAboveTheFigure) {
    for (const UnoCase& test : kUnoCases) {
        SCOPED_TRACE(testing::Message() << "style " << test.mode << ", " << test.pageBytes << " bytes");
        Load(WriteTempFile("uno.html", PageOfBytes(test.pageBytes)));
        Click(test.mode == 0 ? IDC_MODE_STRING : IDC_MODE_CHAR);
        Frame()->SetIdleMessage();
        Click(IDC_CONVERT);
        EXPECT_EQ(StatusSays(L"PROGMEM"), test.warned) << StatusText().size();
        Frame()->SetIdleMessage();
        Click(IDC_COPY);
        EXPECT_EQ(StatusSays(L"PROGMEM"), test.warned);
    }
}

TEST_F(FlashCommandsTest, TheUnoWarningAfterCopyCountsTheSelectedLines) {
    Load(WriteTempFile("uno.html", PageOfBytes(2000)));
    Click(IDC_CONVERT);
    ASSERT_TRUE(StatusSays(L"PROGMEM"));
    ::SendMessageA(Control(IDC_LINE_LIST), LB_SETSEL, FALSE, -1);
    ::SendMessageA(Control(IDC_LINE_LIST), LB_SETSEL, TRUE, 0);
    Frame()->SetIdleMessage();
    Click(IDC_COPY);
    EXPECT_FALSE(StatusSays(L"PROGMEM"));
}

TEST_F(FlashCommandsTest, EscStopsABigCopyAtOnceAndLeavesTheClipboard) {
    const std::string path = WriteTempFile("big.html", "<p>x</p>\n");
    Load(path);
    // The file grows once loaded: the copy reads it again, whole.
    WriteTempFile("big.html", std::string(24 * 1024 * 1024, 'x'));
    SetClipboardText("before");
    Choose(ID_COPY_PROGMEM);
    ASSERT_TRUE(View()->IsMakingFlashOutput());
    EXPECT_TRUE(StatusSays(L"Esc"));
    EXPECT_EQ(MenuItemsEnabled(), (std::vector<bool>{false, false, false}));
    MSG esc{Control(IDC_LINE_LIST), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(View()->PreTranslateMessage(&esc));
    EXPECT_FALSE(View()->IsMakingFlashOutput());
    EXPECT_FALSE(StatusSays(L"Esc"));
    // What the stopped work made never reaches the clipboard.
    for (int i = 0; i < 30; ++i) {
        PumpMessages();
        ::Sleep(20);
    }
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(MenuItemsEnabled(), (std::vector<bool>{true, true, true}));
}

TEST_F(FlashCommandsTest, EscStopsABundleAndNoHeaderIsWritten) {
    const std::string folder = TempPath("big_web");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    WriteTempFile("big_web\\index.html", std::string(8 * 1024 * 1024, 'x'));
    const std::string header = TempPath("big_web_bundle.h");
    ::DeleteFileA(header.c_str());
    View()->FlashMenu().BundleFolder(WideFromAnsi(folder), WideFromAnsi(header));
    ASSERT_TRUE(View()->IsMakingFlashOutput());
    MSG esc{Control(IDC_LINE_LIST), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(View()->PreTranslateMessage(&esc));
    EXPECT_FALSE(View()->IsMakingFlashOutput());
    for (int i = 0; i < 50; ++i) {
        PumpMessages();
        ::Sleep(20);
    }
    EXPECT_EQ(::GetFileAttributesA(header.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace gui
