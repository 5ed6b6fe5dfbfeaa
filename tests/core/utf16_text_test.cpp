/*
 * Checks the UTF-8 and UTF-16 conversions against fixed cases. WideFromUtf8, WideLengthOfUtf8 and
 * WriteWideFromUtf8 must agree on each case's units and their count. Utf8FromWide must give valid
 * input back byte for byte and report a lone surrogate. CutUtf8CharacterLength must count the
 * bytes of a character left incomplete at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "utf16_text.h"

namespace varnelle {
namespace {

struct WideCase {
    std::string bytes;
    std::wstring text;
};

// Invalid bytes follow the Unicode practice of one U+FFFD for each maximal
// part of a character that was valid so far.
TEST(WideFromUtf8, GivesTheUtf16TextWithAReplacementForWhatIsNoCharacter) {
    // The invalid cases show the rule above. "\xE3\x81" is a valid start of a three-byte
    // character, so the pair gives one U+FFFD. Each byte of an overlong, surrogate or too-large
    // form is refused at once and gets its own U+FFFD.
    const WideCase cases[] = {
        {"", L""},
        {"<p>100%</p>", L"<p>100%</p>"},
        {"\xE6\xB8\xA9\xE5\xBA\xA6", {0x6E29, 0x5EA6}},
        {"caf\xC3\xA9", {L'c', L'a', L'f', 0xE9}},
        {"\xF0\x9F\x98\x80!", {0xD83D, 0xDE00, L'!'}},
        {"\xE3\x81", {0xFFFD}},                                  // cut off at the end
        {"\xE3\x81<", {0xFFFD, L'<'}},                           // cut off before another character
        {"\x89\xB7\x93\x78", {0xFFFD, 0xFFFD, 0xFFFD, L'x'}},    // Shift_JIS
        {"\xC0\x80", {0xFFFD, 0xFFFD}},                          // overlong
        {"\xE0\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // above U+10FFFF
    };
    for (const WideCase& c : cases) {
        const std::wstring text = WideFromUtf8(c.bytes);
        EXPECT_EQ(text, c.text) << testing::PrintToString(c.bytes);
        EXPECT_EQ(WideLengthOfUtf8(c.bytes), c.text.size()) << testing::PrintToString(c.bytes);
        // A NUL-filled buffer of exactly the expected length shows whether WriteWideFromUtf8
        // writes every counted unit.
        std::wstring written(c.text.size(), L'\0');
        WriteWideFromUtf8(c.bytes, written.data());
        EXPECT_EQ(written, c.text) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8FromWide, GivesTheUtf8BytesBackAndRefusesALoneSurrogate) {
    for (const std::string bytes : {"", "<p>", "\xE6\xB8\xA9\xE5\xBA\xA6", "caf\xC3\xA9", "\xF0\x9F\x98\x80!"}) {
        std::string back;
        EXPECT_TRUE(Utf8FromWide(WideFromUtf8(bytes), back));
        EXPECT_EQ(back, bytes);
    }
    std::string bytes;
    // A high surrogate with nothing after it makes the call return false, yet the output still
    // holds the valid text with a replacement in the surrogate's place, as for the low surrogate
    // with nothing before it below.
    EXPECT_FALSE(Utf8FromWide(std::wstring{L'a', wchar_t(0xD83D)}, bytes));
    EXPECT_EQ(bytes, "a\xEF\xBF\xBD");
    EXPECT_FALSE(Utf8FromWide(std::wstring{wchar_t(0xDE00), L'a'}, bytes));
    EXPECT_EQ(bytes, "\xEF\xBF\xBD" "a");
}

TEST(CutUtf8CharacterLength, CountsTheBytesOfACharacterCutAtTheEnd) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 0},
        {"a\xE3\x81\x99", 0},
        {"a\xE3", 1},
        {"a\xE3\x81", 2},
        {"a\xF0\x9F\x98", 3},
        {"a\xC3", 1},
        {"a\xC3\xA9", 0},
    };
    for (const auto& [bytes, length] : cases) {
        EXPECT_EQ(CutUtf8CharacterLength(bytes), length) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace varnelle
