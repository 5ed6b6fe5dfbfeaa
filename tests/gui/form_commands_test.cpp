// Loading a page, converting it, choosing the style and copying the result,
// through the form's buttons.
#include "gui_support.h"

#include "resource.h"
#include "varnelle_view.h"

namespace gui {
namespace {

// A quote, a backslash, a percent sign and an empty line, with CR LF ends.
const char kPage[] = "<p class=\"x\">50%</p>\r\nC:\\dir\r\n\r\n";
// The CR LF pairs are cut from the entries, and the empty third line is kept as an entry. The last
// CR LF only ends that line and adds no fourth, empty entry.
const Lines kPageEntries = {"<p class=\"x\">50%</p>", "C:\\dir", ""};
// The same page in string style: each entry is put in a tab-led `html += "...";` line, its quote
// and backslash are escaped, and `\n` is added. The percent sign is left as it is.
const Lines kPageInStringStyle = {
    "\thtml += \"<p class=\\\"x\\\">50%</p>\\n\";",
    "\thtml += \"C:\\\\dir\\n\";",
    "\thtml += \"\\n\";",
};
// In char style each entry becomes the format string of a `sprintf` into b, so its percent sign is
// doubled to `%%`. The quote and backslash are escaped just as in string style.
const Lines kPageInCharStyle = {
    "\tsprintf( b,\"<p class=\\\"x\\\">50%%</p>\\n\");\tp = strcat( p, b);",
    "\tsprintf( b,\"C:\\\\dir\\n\");\tp = strcat( p, b);",
    "\tsprintf( b,\"\\n\");\tp = strcat( p, b);",
};

// Every test starts with the form open and kPage written to a temporary file that no test has
// loaded yet.
class FormCommandsTest : public FormTest {
protected:
    // The base set-up runs before the app is started; the page file is written only after the form
    // is up.
    void SetUp() override {
        FormTest::SetUp();
        StartApp();
        pagePath_ = WriteTempFile("page.htm", kPage);
    }

    // Gives every list index in order, for example {0, 1, 2} for the three entries of kPage, and
    // an empty vector for an empty list.
    std::vector<int> AllIndexes() const {
        std::vector<int> indexes(static_cast<size_t>(ListCount()));
        for (size_t i = 0; i < indexes.size(); ++i)
            indexes[i] = static_cast<int>(i);
        return indexes;
    }

    // An index of -1 with FALSE clears every selection first, so only the given indexes end up
    // selected. An empty vector leaves nothing selected.
    void Select(const std::vector<int>& indexes) {
        ::SendMessageA(Control(IDC_LINE_LIST), LB_SETSEL, FALSE, -1);
        for (int i : indexes)
            ::SendMessageA(Control(IDC_LINE_LIST), LB_SETSEL, TRUE, i);
    }

    std::string pagePath_;
};

// Converting first selects every entry and enables copy, so the second load shows that a load
// clears both.
TEST_F(FormCommandsTest, LoadShowsTheLinesUnselectedAndDisablesCopy) {
    Load(pagePath_);
    Click(IDC_CONVERT);
    ASSERT_TRUE(IsEnabled(IDC_COPY));

    Load(pagePath_);
    EXPECT_EQ(kPageEntries, Entries());
    EXPECT_EQ(3, ListCount());
    EXPECT_TRUE(SelectedIndexes().empty());
    EXPECT_FALSE(IsEnabled(IDC_COPY));
}

// A file with no bytes gives no entries at all, not one empty entry.
TEST_F(FormCommandsTest, EmptyFileEmptiesTheList) {
    Load(pagePath_);
    Load(WriteTempFile("empty.htm", ""));
    EXPECT_EQ(0, ListCount());
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(IsEnabled(IDC_COPY));
}

// A load that fails leaves the converted entries, the chosen selection and the copy button as they
// were.
TEST_F(FormCommandsTest, FailedLoadKeepsListSelectionAndCopyButton) {
    Load(pagePath_);
    Click(IDC_CONVERT);
    Select({0, 2});

    Load(TempPath("missing.htm"));
    EXPECT_EQ(kPageInStringStyle, Entries());
    EXPECT_EQ((std::vector<int>{0, 2}), SelectedIndexes());
    EXPECT_TRUE(IsEnabled(IDC_COPY));
}

// The file opens but its read fails. The form must keep its converted entries and selection, just
// as it does for a missing file.
TEST_F(FormCommandsTest, FileWhoseReadFailsLoadsAsAMissingOneDoes) {
    Load(pagePath_);
    Click(IDC_CONVERT);
    Select({0, 2});

    // ntdll exports wine_get_version only when running under Wine.
    if (::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")) {
        // Wine does not hold reads to another handle's lock; the Linux
        // process's memory file opens through drive Z:, and its first page
        // cannot be read.
        Load("Z:\\proc\\self\\mem");
    } else {
        // It opens, but another handle has locked its bytes, so reading fails.
        const std::string path = WriteTempFile("locked.htm", "<p>first</p>\n<p>second</p>\n");
        // The share flags let the form open the file as well, so only its read meets the lock.
        HANDLE hLocker = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hLocker);
        // The 1024 locked bytes cover the whole 28-byte file.
        ASSERT_TRUE(::LockFile(hLocker, 0, 0, 1024, 0));
        Load(path);
        ::UnlockFile(hLocker, 0, 0, 1024, 0);
        ::CloseHandle(hLocker);
    }
    EXPECT_EQ(kPageInStringStyle, Entries());
    EXPECT_EQ((std::vector<int>{0, 2}), SelectedIndexes());
    EXPECT_TRUE(IsEnabled(IDC_COPY));
}

// Each style button is clicked before the page is converted. The result must hold all three
// entries in that style with every entry selected.
TEST_F(FormCommandsTest, ConvertWritesEveryEntryInTheChosenStyleAllSelected) {
    struct Case {
        int styleButton;
        const Lines* expected;
    };
    const Case cases[] = {
        {IDC_MODE_STRING, &kPageInStringStyle},
        {IDC_MODE_CHAR, &kPageInCharStyle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.styleButton);
        Load(pagePath_);
        Select({1});  // the selection plays no part
        Click(c.styleButton);
        Click(IDC_CONVERT);
        EXPECT_EQ(*c.expected, Entries());
        EXPECT_EQ(3, ListCount());
        EXPECT_EQ(AllIndexes(), SelectedIndexes());
        EXPECT_TRUE(IsEnabled(IDC_COPY));
    }
}

// The first pass turns "x" into `\thtml += "x\n";`. The second pass escapes that line's two quotes
// and its backslash, while its tab stays a real tab.
TEST_F(FormCommandsTest, ConvertingTwiceConvertsTheConvertedLines) {
    Load(WriteTempFile("x.htm", "x"));
    Click(IDC_CONVERT);
    Click(IDC_CONVERT);
    EXPECT_EQ((Lines{"\thtml += \"\thtml += \\\"x\\\\n\\\";\\n\";"}), Entries());
}

// Converting a list with no entries still enables the copy button.
TEST_F(FormCommandsTest, ConvertOfAnEmptyListEnablesCopy) {
    Click(IDC_CONVERT);
    EXPECT_EQ(0, ListCount());
    EXPECT_TRUE(IsEnabled(IDC_COPY));
}

// A mode that is neither 0 nor 1 writes no entries, yet the copy button is still enabled.
TEST_F(FormCommandsTest, ConvertWithAStyleThatIsNeitherEmptiesTheListAndEnablesCopy) {
    Load(pagePath_);
    View()->m_nConvertMode = 2;  // as read from the settings
    Click(IDC_CONVERT);
    EXPECT_EQ(0, ListCount());
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(IsEnabled(IDC_COPY));
}

// The style buttons only set m_nConvertMode to 0 or 1 and check one button. The list, its
// selection and the copy button stay as they were.
TEST_F(FormCommandsTest, StyleClicksSetBothChecksAndLeaveTheListAlone) {
    Load(pagePath_);
    Click(IDC_CONVERT);
    Select({1});

    Click(IDC_MODE_CHAR);
    EXPECT_EQ(1, View()->m_nConvertMode);
    EXPECT_EQ(BST_UNCHECKED, CheckState(IDC_MODE_STRING));
    EXPECT_EQ(BST_CHECKED, CheckState(IDC_MODE_CHAR));
    EXPECT_EQ(kPageInStringStyle, Entries());
    EXPECT_EQ((std::vector<int>{1}), SelectedIndexes());
    EXPECT_TRUE(IsEnabled(IDC_COPY));

    Click(IDC_MODE_STRING);
    EXPECT_EQ(0, View()->m_nConvertMode);
    EXPECT_EQ(BST_CHECKED, CheckState(IDC_MODE_STRING));
    EXPECT_EQ(BST_UNCHECKED, CheckState(IDC_MODE_CHAR));
    EXPECT_EQ(kPageInStringStyle, Entries());
}

// The selected lines are joined with LF on the clipboard and in the edit box. The edit box text is
// then selected from 0 to its length, and the list selection is kept.
TEST_F(FormCommandsTest, CopyPutsTheSelectedLinesOnTheClipboardAndInTheEditBox) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        Lines copied;
    };
    const Case cases[] = {
        {"all", {0, 1, 2}, kPageInStringStyle},
        {"apart", {0, 2}, {kPageInStringStyle[0], kPageInStringStyle[2]}},
        {"empty line", {2}, {kPageInStringStyle[2]}},
    };
    Load(pagePath_);
    Click(IDC_CONVERT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selected);
        Click(IDC_COPY);
        const std::string text = JoinWithLf(c.copied);
        EXPECT_EQ(text, ClipboardText());
        EXPECT_EQ(text, WindowTextA(IDC_CLIP_TEXT));
        // These starting values are not what the test expects, so an EM_GETSEL that writes nothing
        // makes the test fail.
        DWORD start = 1, end = 0;
        ::SendMessageA(Control(IDC_CLIP_TEXT), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(0u, start);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowTextLengthW(Control(IDC_CLIP_TEXT))), end);
        EXPECT_EQ(c.selected, SelectedIndexes());
        EXPECT_TRUE(IsEnabled(IDC_COPY));
    }
}

// The first copy enables copying. The clipboard is then set to "earlier", so any later write to it
// would show.
TEST_F(FormCommandsTest, CopyWithNothingSelectedEmptiesTheEditBoxAndLeavesTheClipboard) {
    Load(pagePath_);
    Click(IDC_CONVERT);
    Click(IDC_COPY);
    SetClipboardText("earlier");
    Select({});

    Click(IDC_COPY);
    EXPECT_EQ("", WindowTextA(IDC_CLIP_TEXT));
    EXPECT_EQ("earlier", ClipboardText());
}

// Bytes are neither translated nor dropped from the file, through the list and conversion, to the
// clipboard.
TEST_F(FormCommandsTest, ExactBytesSurviveLoadConvertAndCopy) {
    struct Case {
        const char* name;
        std::string page;
        Lines entries;
        Lines converted;
    };
    const Case cases[] = {
        // Code page 932: a second byte 0x5C is doubled like any backslash;
        // a lead byte just before the LF leaves the LF a line end.
        {"cp932",
         "\x95\x5C\x8E\xA6\n" "x\x82\n" "last",
         {"\x95\x5C\x8E\xA6", "x\x82", "last"},
         {"\thtml += \"\x95\x5C\x5C\x8E\xA6" "\\n\";",
          "\thtml += \"x\x82" "\\n\";",
          "\thtml += \"last\\n\";"}},
        // A UTF-8 page with its byte-order mark, which code page 932 cannot show.
        {"utf-8",
         "\xEF\xBB\xBF<p>caf\xC3\xA9 \xE2\x80\x94 ok</p>\n" "\xE2\x9C\x93 done\n",
         {"\xEF\xBB\xBF<p>caf\xC3\xA9 \xE2\x80\x94 ok</p>", "\xE2\x9C\x93 done"},
         {"\thtml += \"\xEF\xBB\xBF<p>caf\xC3\xA9 \xE2\x80\x94 ok</p>\\n\";",
          "\thtml += \"\xE2\x9C\x93 done\\n\";"}},
    };
    // The same file name is written again for each case, so each load reads only that case's page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(WriteTempFile("exact.htm", c.page));
        EXPECT_EQ(c.entries, Entries());
        Click(IDC_CONVERT);
        EXPECT_EQ(c.converted, Entries());
        Click(IDC_COPY);
        EXPECT_EQ(JoinWithLf(c.converted), ClipboardText());
    }
}

// 1500 lines are loaded at once. Every one must be converted, selected and copied, in order, with
// LF between the lines.
TEST_F(FormCommandsTest, APageOfManyLinesConvertsCompletely) {
    std::string page;
    Lines expected;
    for (int i = 0; i < 1500; ++i) {
        page += "<li>" + std::to_string(i) + "</li>\n";
        expected.push_back("\thtml += \"<li>" + std::to_string(i) + "</li>\\n\";");
    }
    Load(WriteTempFile("many.htm", page));
    EXPECT_EQ(1500, ListCount());
    Click(IDC_CONVERT);
    EXPECT_EQ(1500, ListCount());
    EXPECT_EQ(expected, Entries());
    EXPECT_EQ(1500u, SelectedIndexes().size());
    Click(IDC_COPY);
    EXPECT_EQ(JoinWithLf(expected), ClipboardText());
}

}  // namespace
}  // namespace gui
