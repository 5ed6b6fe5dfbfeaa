// Pages too big to put into the list between two messages: they are loaded
// and converted in steps, ending as a small page does, and a copy too big
// for the edit box goes to the clipboard with its exact bytes.
#include "gui_support.h"

#include <commctrl.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "framework/frame/frame_wnd.h"
#include "framework/base/framework_ids.h"
#include "resource.h"
#include "varnelle_view.h"

namespace gui {
namespace {

// More lines than the list takes in one go.
constexpr int kLines = 60000;

class FormBigPageTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        StartApp();
    }

    // Handles messages until the form has put the whole page into its list;
    // false when it has not after many steps.
    bool FinishSteps() {
        for (int step = 0; step < 100000 && View()->IsLoadingPage(); ++step) {
            MSG msg;
            if (::GetMessageA(&msg, nullptr, 0, 0) <= 0)
                break;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        return !View()->IsLoadingPage();
    }

    // Starts a load or a button's work without handling the messages that
    // follow, which would run the steps.
    void StartLoad(const std::string& path) { LoadSourceFile(View(), CString(path)); }
    void Press(int id) { ::SendMessageA(Control(id), BM_CLICK, 0, 0); }

    int SelectedCount() const {
        return static_cast<int>(::SendMessageA(Control(IDC_LINE_LIST), LB_GETSELCOUNT, 0, 0));
    }

    // A file that opens and cannot be read; *phLocker, when not
    // INVALID_HANDLE_VALUE, is to be closed once it has been tried.
    static std::string UnreadableFile(HANDLE* phLocker) {
        if (::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")) {
            // Wine does not hold reads to another handle's lock; there a Linux
            // file that opens and cannot be read, through drive Z:, stands in.
            return "Z:\\proc\\self\\mem";
        }
        // Bytes another handle has locked cannot be read through ours.
        const std::string path = WriteTempFile("locked.html", std::string(4096, 'x'));
        *phLocker = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(*phLocker, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(::LockFile(*phLocker, 0, 0, 4096, 0));
        return path;
    }
};

// Stands in front of a window's procedure and keeps the last WM_SETREDRAW
// the window was sent.
class RedrawProbe {
public:
    explicit RedrawProbe(HWND hWnd) : m_hWnd(hWnd) {
        s_pProbe = this;
        m_pfnNext = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RedrawProbe::Procedure)));
    }
    ~RedrawProbe() {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnNext));
        s_pProbe = nullptr;
    }
    RedrawProbe(const RedrawProbe&) = delete;
    RedrawProbe& operator=(const RedrawProbe&) = delete;

    bool Drawing() const { return m_bDrawing; }

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SETREDRAW)
            s_pProbe->m_bDrawing = wParam != FALSE;
        return ::CallWindowProcW(s_pProbe->m_pfnNext, hWnd, message, wParam, lParam);
    }

    static inline RedrawProbe* s_pProbe = nullptr;
    HWND m_hWnd;
    WNDPROC m_pfnNext = nullptr;
    bool m_bDrawing = true;
};

TEST_F(FormBigPageTest, ABigPageLoadsAndConvertsInStepsToTheSameListAsASmallOne) {
    Lines lines, converted;
    for (int i = 0; i < kLines; ++i) {
        lines.push_back("<li>" + std::to_string(i) + "</li>");
        converted.push_back("\thtml += \"" + lines.back() + "\\n\";");
    }
    StartLoad(WriteTempFile("big.html", JoinWithLf(lines)));
    EXPECT_TRUE(View()->IsLoadingPage());
    EXPECT_FALSE(IsEnabled(IDC_CONVERT));
    ASSERT_TRUE(FinishSteps());
    EXPECT_EQ(Entries(), lines);
    EXPECT_EQ(ListCount(), kLines);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_TRUE(IsEnabled(IDC_CONVERT));
    EXPECT_FALSE(IsEnabled(IDC_COPY));

    Press(IDC_CONVERT);
    EXPECT_FALSE(IsEnabled(IDC_COPY));
    ASSERT_TRUE(FinishSteps());
    EXPECT_EQ(Entries(), converted);
    EXPECT_EQ(SelectedCount(), kLines);
    EXPECT_TRUE(IsEnabled(IDC_COPY));
}

TEST_F(FormBigPageTest, EscWhileConvertingLeavesAnEmptyList) {
    StartLoad(WriteTempFile("big.html", std::string(kLines, '\n')));
    ASSERT_TRUE(FinishSteps());
    Press(IDC_CONVERT);
    ASSERT_TRUE(View()->IsLoadingPage());
    MSG esc{Control(IDC_LINE_LIST), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
    EXPECT_TRUE(View()->PreTranslateMessage(&esc));
    EXPECT_FALSE(View()->IsLoadingPage());
    PumpMessages();
    EXPECT_EQ(ListCount(), 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(IsEnabled(IDC_COPY));
    EXPECT_TRUE(IsEnabled(IDC_CONVERT));
    EXPECT_FALSE(StatusText().empty());
}

// A read error part way through is no page: the list is left empty, as
// when the user stops a load, and the status bar says what happened.
TEST_F(FormBigPageTest, AReadErrorWhileLoadingInStepsSaysSoAndLeavesAnEmptyList) {
    constexpr std::uint64_t kStepsSize = 64 * 1024 * 1024;  // as a page loaded in steps
    Load(WriteTempFile("small.html", "<p>one</p>\n<p>two</p>\n"));
    ASSERT_EQ(ListCount(), 2);
    HANDLE hLocker = INVALID_HANDLE_VALUE;
    const std::string path = UnreadableFile(&hLocker);
    ASSERT_TRUE(View()->StartPageLoad(path, kStepsSize));
    EXPECT_TRUE(View()->IsLoadingPage());
    const bool finished = FinishSteps();
    if (hLocker != INVALID_HANDLE_VALUE)
        ::CloseHandle(hLocker);
    ASSERT_TRUE(finished);
    EXPECT_EQ(ListCount(), 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(IsEnabled(IDC_COPY));
    EXPECT_TRUE(IsEnabled(IDC_CONVERT));
    EXPECT_EQ(StatusText(), L"ページを読み込めませんでした。一覧は空です。");
}

// A small file that cannot be read, opened while a big page is being put
// into the list, ends that load: what it had put in is no whole page, so
// the list is emptied and drawn again, with nothing to convert.
TEST_F(FormBigPageTest, ASmallFileThatCannotBeReadAfterALoadInStepsLeavesAnEmptyList) {
    const RedrawProbe redraw(Control(IDC_LINE_LIST));
    StartLoad(WriteTempFile("big.html", std::string(1000000, '\n')));
    for (int i = 0; i < 1000 && ListCount() == 0; ++i) {
        MSG msg;
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0)
            break;
        ::DispatchMessageA(&msg);
    }
    ASSERT_TRUE(View()->IsLoadingPage());
    ASSERT_GT(ListCount(), 0);
    ASSERT_FALSE(redraw.Drawing());

    HANDLE hLocker = INVALID_HANDLE_VALUE;
    const std::string path = UnreadableFile(&hLocker);
    EXPECT_FALSE(View()->StartPageLoad(path, 4096));
    if (hLocker != INVALID_HANDLE_VALUE)
        ::CloseHandle(hLocker);
    EXPECT_FALSE(View()->IsLoadingPage());
    EXPECT_EQ(ListCount(), 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(redraw.Drawing());
    EXPECT_FALSE(IsEnabled(IDC_CONVERT));
    EXPECT_FALSE(IsEnabled(IDC_COPY));
    EXPECT_EQ(StatusText(), L"ページを読み込めませんでした。一覧は空です。");
}

// A page whose converted text is over 1 MB, in either encoding: the
// clipboard gets the exact bytes (and a UTF-8 page's characters), the edit
// box is emptied and the status bar says how much was copied.
TEST_F(FormBigPageTest, AHugeCopyGoesToTheClipboardWithoutTheEditBox) {
    struct Case {
        const char* line;
        const wchar_t* lineW;
    };
    const Case cases[] = {
        {"<p>\x89\xB7\x93\x78 50%</p>", nullptr},                                      // Shift_JIS "温度"
        {"<p>\xE6\xB8\xA9\xE5\xBA\xA6 50%</p>", L"\thtml += \"<p>\u6E29\u5EA6 50%</p>\\n\";\n"},  // UTF-8 "温度"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Lines lines(40000, c.line);
        ::SetWindowTextA(Control(IDC_CLIP_TEXT), "earlier");
        Load(WriteTempFile("huge_copy.html", JoinWithLf(lines)));
        ASSERT_TRUE(FinishSteps());
        Click(IDC_CONVERT);
        ASSERT_TRUE(FinishSteps());
        Click(IDC_COPY);
        const std::string expected = JoinWithLf(Lines(40000, "\thtml += \"" + std::string(c.line) + "\\n\";"));
        ASSERT_GT(expected.size(), 1024u * 1024u);
        EXPECT_EQ(ClipboardText(), expected);
        if (c.lineW) {
            std::wstring expectedW;
            for (int i = 0; i < 40000; ++i)
                expectedW += c.lineW;
            EXPECT_EQ(ClipboardUnicodeText(), expectedW);
        }
        EXPECT_EQ(WindowTextA(IDC_CLIP_TEXT), "");
        EXPECT_NE(StatusText().find(L" MB "), std::wstring::npos);
    }
}

}  // namespace
}  // namespace gui
