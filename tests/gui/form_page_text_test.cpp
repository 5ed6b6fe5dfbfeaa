// How the form shows and copies pages of either encoding, and pages whose
// lines the reader must split or join: UTF-8 pages are shown and pasted as
// their characters, Shift_JIS pages as before, and every byte survives.
#include "gui_support.h"

#include "resource.h"
#include "varnelle_view.h"

namespace gui {
namespace {

// "温度です。" and "送信します" with CR LF ends, then "完了。" on a CR.
const char kUtf8Page[] =
    "<p>\xE6\xB8\xA9\xE5\xBA\xA6\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82</p>\r\n"
    "\xE9\x80\x81\xE4\xBF\xA1\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99\r\n"
    "\xE5\xAE\x8C\xE4\xBA\x86\xE3\x80\x82\r";
const std::vector<std::wstring> kUtf8PageShown = {
    L"<p>\u6E29\u5EA6\u3067\u3059\u3002</p>",
    L"\u9001\u4FE1\u3057\u307E\u3059",
    L"\u5B8C\u4E86\u3002",
};
const std::vector<std::wstring> kUtf8PageConvertedShown = {
    L"\thtml += \"<p>\u6E29\u5EA6\u3067\u3059\u3002</p>\\n\";",
    L"\thtml += \"\u9001\u4FE1\u3057\u307E\u3059\\n\";",
    L"\thtml += \"\u5B8C\u4E86\u3002\\n\";",
};

// "表示" (95 5C 8E A6) and "ソ" (83 5C) in Shift_JIS.
const char kShiftJisPage[] = "<p>\x95\x5C\x8E\xA6</p>\n\x83\x5C\n";

std::wstring ListTextW(HWND listBox, int index) {
    LRESULT length = ::SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    LRESULT copied = ::SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

std::wstring JoinWithLfW(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + L"\n";
    return text;
}

// Text with every run of U+FFFD made one.
std::wstring OneReplacementPerRun(const std::wstring& text) {
    std::wstring one;
    for (const wchar_t unit : text) {
        if (unit != 0xFFFD || one.empty() || one.back() != 0xFFFD)
            one += unit;
    }
    return one;
}

std::vector<std::wstring> OneReplacementPerRun(const std::vector<std::wstring>& lines) {
    std::vector<std::wstring> one;
    for (const std::wstring& line : lines)
        one.push_back(OneReplacementPerRun(line));
    return one;
}

class FormPageTextTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        StartApp();
    }

    std::vector<std::wstring> ListTextsW() const {
        std::vector<std::wstring> texts;
        for (int i = 0; i < ListCount(); ++i)
            texts.push_back(ListTextW(Control(IDC_LINE_LIST), i));
        return texts;
    }
};

TEST_F(FormPageTextTest, Utf8PageIsShownAndCopiedAsItsCharacters) {
    Load(WriteTempFile("utf8.htm", kUtf8Page));
    EXPECT_EQ(kUtf8PageShown, ListTextsW());

    Click(IDC_CONVERT);
    EXPECT_EQ(kUtf8PageConvertedShown, ListTextsW());
    const Lines converted = Entries();
    ASSERT_EQ(3u, converted.size());
    EXPECT_EQ("\thtml += \"\xE5\xAE\x8C\xE4\xBA\x86\xE3\x80\x82\\n\";", converted[2]);

    Click(IDC_COPY);
    EXPECT_EQ(JoinWithLfW(kUtf8PageConvertedShown), ClipboardUnicodeText());
    EXPECT_EQ(JoinWithLf(converted), ClipboardText());
    EXPECT_EQ(JoinWithLfW(kUtf8PageConvertedShown), WindowTextW(IDC_CLIP_TEXT));
}

// The clipboard box shows what the clipboard's Unicode text holds, even
// characters the ANSI code page lacks: é, ©, a byte-order mark inside a
// line and an emoji.
TEST_F(FormPageTextTest, ClipboardBoxShowsAUtf8PagesCharactersOutsideTheAnsiCodePage) {
    Load(WriteTempFile("chars.htm",
                       "<p>caf\xC3\xA9 \xC2\xA9 a\xEF\xBB\xBF"
                       "b \xF0\x9F\x98\x80</p>\n"));
    Click(IDC_CONVERT);
    Click(IDC_COPY);
    const std::wstring copied = L"\thtml += \"<p>caf\u00E9 \u00A9 a\uFEFFb \U0001F600</p>\\n\";\n";
    EXPECT_EQ(ClipboardUnicodeText(), copied);
    EXPECT_EQ(WindowTextW(IDC_CLIP_TEXT), copied);
}

TEST_F(FormPageTextTest, ShiftJisPageIsShownInTheAnsiCodePage) {
    if (::GetACP() != 932)
        GTEST_SKIP() << "the ANSI code page is " << ::GetACP();
    Load(WriteTempFile("sjis.htm", kShiftJisPage));
    EXPECT_EQ((Lines{"<p>\x95\x5C\x8E\xA6</p>", "\x83\x5C"}), Entries());
    EXPECT_EQ((std::vector<std::wstring>{L"<p>\u8868\u793A</p>", L"\u30BD"}), ListTextsW());

    Click(IDC_CONVERT);
    const Lines converted = {"\thtml += \"<p>\x95\x5C\x5C\x8E\xA6</p>\\n\";", "\thtml += \"\x83\x5C\x5C\\n\";"};
    EXPECT_EQ(converted, Entries());
    Click(IDC_COPY);
    EXPECT_EQ(JoinWithLf(converted), ClipboardText());
    EXPECT_EQ(JoinWithLf(converted), WindowTextA(IDC_CLIP_TEXT));
}

// Loading a UTF-8 page, then an ANSI one, shows the second in the ANSI code
// page again.
TEST_F(FormPageTextTest, EachPageIsShownInItsOwnEncoding) {
    Load(WriteTempFile("utf8.htm", kUtf8Page));
    Load(WriteTempFile("ascii.htm", "<p>plain</p>\n"));
    EXPECT_EQ((std::vector<std::wstring>{L"<p>plain</p>"}), ListTextsW());
    Click(IDC_CONVERT);
    Click(IDC_COPY);
    EXPECT_EQ("\thtml += \"<p>plain</p>\\n\";\n", ClipboardText());
}

// A page that starts with the byte-order mark is shown as UTF-8 whatever
// follows, so bytes that are no UTF-8 character reach the list box and
// the clipboard: each line still shows, with U+FFFD where the bytes are
// invalid, and the clipboard's plain text keeps the bytes. How many U+FFFD
// stand for one stretch of invalid bytes is the system's to say.
TEST_F(FormPageTextTest, InvalidUtf8BytesShowAsReplacementCharacters) {
    const char page[] =
        "\xEF\xBB\xBF<p>\xE3\x81</p>\n"        // a character cut off
        "caf\xC3\xA9 \xC0\x80\n"               // an overlong form
        "\x89\xB7\x93\x78\n"                   // Shift_JIS
        "\xED\xA0\x80!\n"                      // a surrogate
        "\xF4\x90\x80\x80\xF0\x9F\x98\x80\n";  // above U+10FFFF, then an emoji
    const std::vector<std::wstring> shown = {
        L"\uFEFF<p>\uFFFD</p>", L"caf\u00E9 \uFFFD", L"\uFFFDx", L"\uFFFD!", {0xFFFD, 0xD83D, 0xDE00},
    };
    Load(WriteTempFile("invalid.htm", page));
    EXPECT_EQ(shown, OneReplacementPerRun(ListTextsW()));

    Click(IDC_CONVERT);
    Click(IDC_COPY);
    std::wstring copied;
    for (const std::wstring& line : shown)
        copied += L"\thtml += \"" + line + L"\\n\";\n";
    EXPECT_EQ(copied, OneReplacementPerRun(ClipboardUnicodeText().value_or(L"")));
    EXPECT_EQ(JoinWithLf(Entries()), ClipboardText());
}

// The list shows a character that the end of a piece cuts at the start of
// the next piece; the entries keep the bytes where they were cut.
TEST_F(FormPageTextTest, Utf8CharacterCutByAPieceIsShownWhole) {
    const std::string line(4094, 'x');
    Load(WriteTempFile("cut.htm", line + "\xE3\x81\x99\xE3\x80\x82\n"));
    EXPECT_EQ((Lines{line + "\xE3", "\x81\x99\xE3\x80\x82"}), Entries());
    EXPECT_EQ((std::vector<std::wstring>{std::wstring(4094, L'x'), L"\u3059\u3002"}), ListTextsW());
}

// Copied, the two statements each hold part of the cut character: the
// plain text keeps their bytes, the Unicode text shows the parts as U+FFFD,
// one for the lead byte and one for each continuation byte after the cut.
TEST_F(FormPageTextTest, Utf8CharacterCutByAPieceIsCopiedAsItsBytes) {
    const std::string line(4094, 'x');
    Load(WriteTempFile("cut.htm", line + "\xE3\x81\x99\xE3\x80\x82\n"));
    Click(IDC_CONVERT);
    Click(IDC_COPY);
    EXPECT_EQ("\thtml += \"" + line + "\xE3\";\n\thtml += \"\x81\x99\xE3\x80\x82\\n\";\n", ClipboardText());
    EXPECT_EQ(L"\thtml += \"" + std::wstring(4094, L'x') + L"\uFFFD\";\n\thtml += \"\uFFFD\uFFFD\u3002\\n\";\n",
              ClipboardUnicodeText());
}

// A long line comes in pieces that join up again in the sketch; converting
// what the list shows again treats each converted line as a whole line.
TEST_F(FormPageTextTest, LongLinePiecesContinueAndConvertTwice) {
    const std::string line(5000, 'x');
    Load(WriteTempFile("long.htm", line + std::string("\rnext\0line", 10)));
    EXPECT_EQ((Lines{line.substr(0, 4095), line.substr(4095), "nextline"}), Entries());

    Click(IDC_CONVERT);
    const Lines converted = {"\thtml += \"" + line.substr(0, 4095) + "\";",
                             "\thtml += \"" + line.substr(4095) + "\\n\";", "\thtml += \"nextline\\n\";"};
    EXPECT_EQ(converted, Entries());

    Click(IDC_CONVERT);
    EXPECT_EQ("\thtml += \"\thtml += \\\"" + line.substr(0, 4095) + "\\\";\\n\";", Entries()[0]);
}

}  // namespace
}  // namespace gui
