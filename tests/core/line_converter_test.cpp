/*
 * Checks the escaping and the two statement templates that turn one entry of a page into a line of
 * sketch code: the string template appends to html, and the char template goes through sprintf
 * into b and strcat onto p. ConvertLines builds whole lists. WriteConvertedLine writes one
 * statement into a caller's buffer sized by ConvertedLineBound and returns its end, or nullptr for
 * a mode it does not write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_converter.h"

namespace varnelle {
namespace {

struct ReplaceCase {
    std::string text;
    char character;
    std::string replacement;
    std::string expected;
};

// Replacement is byte by byte, with no notion of double-byte characters: in 95 5C the second byte
// is doubled as any backslash is. An empty replacement deletes the byte.
TEST(ReplaceChar, ReplacesEveryByteEqualToTheCharacter) {
    const ReplaceCase cases[] = {
        {"", '\\', "\\\\", ""},
        {"abc", 'z', "Q", "abc"},
        {"\\a\\", '\\', "\\\\", "\\\\a\\\\"},
        {"xax", 'x', "", "a"},
        {"a\"b", '"', "\\\"", "a\\\"b"},
        // The second byte of a double-byte character is a byte like any other.
        {"\x95\x5C", '\\', "\\\\", "\x95\x5C\x5C"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(ReplaceChar(c.text, c.character, c.replacement), c.expected) << c.text;
    }
}

// Backslashes are doubled before quotes are escaped, since the other order would double the
// backslash just added before each quote. Tabs, CR, LF, percent signs and high bytes pass through
// unchanged.
TEST(EscapeLine, DoublesBackslashesThenEscapesQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\"b", "a\\\"b"},
        {"\\\"", "\\\\\\\""},
        {"\\n", "\\\\n"},
        {"\x95\x5C", "\x95\x5C\x5C"},
        {"\t%d 100% \x80\xFF\r\n", "\t%d 100% \x80\xFF\r\n"},
    };
    for (const auto& [entry, expected] : cases) {
        EXPECT_EQ(EscapeLine(entry), expected) << entry;
    }
}

struct ConvertCase {
    std::string entry;
    ConvertMode mode;
    std::string expected;
};

void ExpectConverted(const ConvertCase& c) {
    EXPECT_EQ(ConvertLines(LineList{c.entry}, c.mode), LineList{c.expected}) << c.entry;
}

TEST(ConvertLines, WrapsEachEntryInTheStringTemplate) {
    // In the string template a percent sign is plain text and stays single.
    const ConvertCase cases[] = {
        {"", kConvertString, "\thtml += \"\\n\";"},
        {"a\"b",
         kConvertString,
         "\x09\x68\x74\x6D\x6C\x20\x2B\x3D\x20\x22\x61\x5C\x22\x62\x5C\x6E\x22\x3B"},
        {"\\\"", kConvertString, "\thtml += \"\\\\\\\"\\n\";"},
        {"\x95\x5C", kConvertString, "\thtml += \"\x95\x5C\x5C\\n\";"},
        {"width:100%; %20 %d %s %%", kConvertString, "\thtml += \"width:100%; %20 %d %s %%\\n\";"},
        {"\t\x80\xFF", kConvertString, "\thtml += \"\t\x80\xFF\\n\";"},
    };
    for (const ConvertCase& c : cases) {
        ExpectConverted(c);
    }
}

TEST(ConvertLines, WrapsEachEntryInTheCharTemplateWithPercentDoubled) {
    // The char template's text is a sprintf format, so every percent sign is doubled after
    // escaping, including those already doubled: %% becomes %%%%.
    const ConvertCase cases[] = {
        {"", kConvertChar, "\tsprintf( b,\"\\n\");\tp = strcat( p, b);"},
        {"a\"b",
         kConvertChar,
         "\x09\x73\x70\x72\x69\x6E\x74\x66\x28\x20\x62\x2C\x22\x61\x5C\x22\x62\x5C\x6E\x22\x29\x3B"
         "\x09\x70\x20\x3D\x20\x73\x74\x72\x63\x61\x74\x28\x20\x70\x2C\x20\x62\x29\x3B"},
        {"\\\"", kConvertChar, "\tsprintf( b,\"\\\\\\\"\\n\");\tp = strcat( p, b);"},
        {"width:100%; %20 %d %s %%",
         kConvertChar,
         "\tsprintf( b,\"width:100%%; %%20 %%d %%s %%%%\\n\");\tp = strcat( p, b);"},
        {"\\%\"", kConvertChar, "\tsprintf( b,\"\\\\%%\\\"\\n\");\tp = strcat( p, b);"},
        {"\t\x80\xFF", kConvertChar, "\tsprintf( b,\"\t\x80\xFF\\n\");\tp = strcat( p, b);"},
    };
    for (const ConvertCase& c : cases) {
        ExpectConverted(c);
    }
}

// The first result is a line like any entry, so its quotes and backslashes are escaped again in
// the second pass.
TEST(ConvertLines, ConvertingTwiceEscapesTheFirstResult) {
    const LineList once = ConvertLines(LineList{"x"}, kConvertString);
    EXPECT_EQ(once, LineList{"\x09\x68\x74\x6D\x6C\x20\x2B\x3D\x20\x22\x78\x5C\x6E\x22\x3B"});
    EXPECT_EQ(ConvertLines(once, kConvertString),
              LineList{"\x09\x68\x74\x6D\x6C\x20\x2B\x3D\x20\x22\x09\x68\x74\x6D\x6C\x20\x2B\x3D\x20\x5C"
                       "\x22\x78\x5C\x5C\x6E\x5C\x22\x3B\x5C\x6E\x22\x3B"});
}

// Only the entry that ends a source line adds a line feed; the pieces of a
// long line join up again in the sketch.
TEST(ConvertLines, AnEntryThatContinuesAddsNoLineFeed) {
    const LineList entries{"a\"%", "b", "", "c"};
    // A false flag leaves out the \n, and in the char template a continued entry still has its
    // percent doubled.
    const std::vector<bool> endsLine{false, true, false, true};
    const LineList inString{"\thtml += \"a\\\"%\";", "\thtml += \"b\\n\";", "\thtml += \"\";",
                            "\thtml += \"c\\n\";"};
    const LineList inChar{"\tsprintf( b,\"a\\\"%%\");\tp = strcat( p, b);",
                          "\tsprintf( b,\"b\\n\");\tp = strcat( p, b);",
                          "\tsprintf( b,\"\");\tp = strcat( p, b);",
                          "\tsprintf( b,\"c\\n\");\tp = strcat( p, b);"};
    EXPECT_EQ(ConvertLines(entries, endsLine, kConvertString), inString);
    EXPECT_EQ(ConvertLines(entries, endsLine, kConvertChar), inChar);
    // Entries without a flag end their lines.
    EXPECT_EQ(ConvertLines(entries, std::vector<bool>{false}, kConvertString)[1], inString[1]);
    // An unknown mode gives an empty list even when flags are given.
    EXPECT_TRUE(ConvertLines(entries, endsLine, 2).empty());
}

TEST(WriteConvertedLine, WritesAContinuedEntryWithinItsBound) {
    const std::string entry = "\\\"%";
    // The room is one byte longer than the bound; false leaves out the trailing \n in either
    // template.
    std::string room(ConvertedLineBound(entry.size()) + 1, '#');
    char* end = WriteConvertedLine(room.data(), entry, kConvertChar, false);
    EXPECT_EQ(std::string(room.data(), end), "\tsprintf( b,\"\\\\\\\"%%\");\tp = strcat( p, b);");
    end = WriteConvertedLine(room.data(), entry, kConvertString, false);
    EXPECT_EQ(std::string(room.data(), end), "\thtml += \"\\\\\\\"%\";");
}

TEST(ConvertLines, OtherModesGiveNoLines) {
    const LineList entries{"a", ""};
    for (int mode : {-1, 2, 7}) {
        EXPECT_TRUE(ConvertLines(entries, mode).empty()) << mode;
    }
}

TEST(ConvertLines, ConvertsEveryEntryInOrder) {
    LineList entries;
    // With 2500 entries, the checks sample both ends and the step from three-digit to four-digit
    // entries; an empty list gives no lines.
    for (int i = 0; i < 2500; ++i) {
        entries.push_back(std::to_string(i));
    }
    const LineList lines = ConvertLines(entries, kConvertString);
    ASSERT_EQ(lines.size(), entries.size());
    EXPECT_EQ(lines[0], "\thtml += \"0\\n\";");
    EXPECT_EQ(lines[999], "\thtml += \"999\\n\";");
    EXPECT_EQ(lines[1000], "\thtml += \"1000\\n\";");
    EXPECT_EQ(lines[2499], "\thtml += \"2499\\n\";");
    EXPECT_TRUE(ConvertLines(LineList{}, kConvertChar).empty());
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Entries of every length up to past a few blocks, with escaped bytes at
// every place, one or two at a time, against the plain escaping.
TEST(WriteConvertedLine, EscapesEveryByteWhereverItStands) {
    for (std::size_t size = 1; size <= 50; ++size) {
        for (std::size_t place = 0; place < size; ++place) {
            for (const char escaped : {'\\', '"', '%'}) {
                std::string entry(size, 'a');
                entry[place] = escaped;
                // A second escaped byte of another kind lands at (place * 7 + 3) % size; for size
                // 5 and place 1 that is 10 % 5 = 0. When it falls on place, as for size 1, it
                // overwrites the first.
                entry[(place * 7 + 3) % size] = escaped == '"' ? '\\' : '"';
                const std::string text = EscapeLine(entry);
                // The expected lines come from EscapeLine alone, with ReplaceChar doubling percent
                // signs for the char template.
                const LineList expected = {"\thtml += \"" + text + "\\n\";",
                                           "\tsprintf( b,\"" + ReplaceChar(text, '%', "%%") +
                                               "\\n\");\tp = strcat( p, b);"};
                EXPECT_EQ(ConvertLines(LineList{entry}, kConvertString)[0], expected[0]) << entry;
                EXPECT_EQ(ConvertLines(LineList{entry}, kConvertChar)[0], expected[1]) << entry;
            }
        }
    }
}

// The byte past the bound keeps its mark, also where an entry of nothing but
// escaped bytes fills the bound exactly.
TEST(WriteConvertedLine, WritesTheLineWithinItsBound) {
    // A quote or percent in the char template and a backslash in the string template each become
    // two bytes, so these repeated entries write twice their length between the quotes.
    const ConvertCase cases[] = {
        {"\\\"%\\\"%", kConvertChar, "\tsprintf( b,\"\\\\\\\"%%\\\\\\\"%%\\n\");\tp = strcat( p, b);"},
        {"\\\"\\\"", kConvertString, "\thtml += \"\\\\\\\"\\\\\\\"\\n\";"},
        {"a%", kConvertString, "\thtml += \"a%\\n\";"},
        {"", kConvertChar, "\tsprintf( b,\"\\n\");\tp = strcat( p, b);"},
        {std::string(40, '"'), kConvertChar, "\tsprintf( b,\"" + Repeated("\\\"", 40) + "\\n\");\tp = strcat( p, b);"},
        {std::string(41, '%'), kConvertChar, "\tsprintf( b,\"" + Repeated("%%", 41) + "\\n\");\tp = strcat( p, b);"},
        {std::string(23, '\\'), kConvertString, "\thtml += \"" + Repeated("\\\\", 23) + "\\n\";"},
    };
    for (const ConvertCase& c : cases) {
        const std::size_t bound = ConvertedLineBound(c.entry.size());
        std::string room(bound + 1, '#');
        char* end = WriteConvertedLine(room.data(), c.entry, c.mode, true);
        ASSERT_NE(end, nullptr) << c.entry;
        EXPECT_EQ(std::string(room.data(), end), c.expected) << c.entry;
        // The room was filled with # up to one byte past the bound, so a # still there shows
        // nothing was written beyond it.
        EXPECT_EQ(room[bound], '#') << c.entry;
    }
}

TEST(WriteConvertedLine, WritesNothingForOtherModes) {
    char room[64] = "unchanged";
    // For the progmem mode nothing is written, not even a terminator, and nullptr is returned.
    EXPECT_EQ(WriteConvertedLine(room, "c", kConvertProgmem, true), nullptr);
    EXPECT_STREQ(room, "unchanged");
}

}  // namespace
}  // namespace varnelle
