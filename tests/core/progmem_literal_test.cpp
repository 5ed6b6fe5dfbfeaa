// The progmem style: its exact lines for the bytes that break literals, and
// the lines decoding takes back or refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chunked_streams.h"
#include "line_converter.h"
#include "page_rebuild.h"
#include "progmem_literal.h"

namespace varnelle {
namespace {

struct LiteralCase {
    std::string page;
    std::string lines;  // between the head and the tail
};

std::string Definition(const std::string& lines) {
    return "const char page[] PROGMEM =\n" + lines + "  \"\";\n";
}

TEST(ProgmemStyle, WritesEachLineAsOneLiteralThatNoDialectMisreads) {
    const LiteralCase cases[] = {
        {"", ""},
        {"\n", "  \"\\n\"\n"},
        {"<p class=\"x\">100%\\</p>", "  \"<p class=\\\"x\\\">100%\\\\</p>\\n\"\n"},
        // No two question marks stand side by side, so no trigraph forms.
        {"a?" "?=b ?" "? c?" "?" "?/ ?", "  \"a?\\?=b ?\\? c?\\?\\?/ ?\\n\"\n"},
        // Control bytes in three octal digits, so hex digits after them stay text.
        {"\x01" "abc\x1F" "9\x7F\tx", "  \"\\001abc\\0379\\177\\tx\\n\"\n"},
        // Bytes from 0x80 on as they are; a Shift_JIS 0x5C second byte is a
        // backslash to the compiler, so it is escaped.
        {"\x95\x5C\xE3\x81\x82", "  \"\x95\\\\\xE3\x81\x82\\n\"\n"},
        // The reading rules of the other styles: CR LF and CR end lines, NUL
        // is dropped, Ctrl-Z ends the data.
        {std::string("a\r\nb\rc\0d\x1A" "e\n", 11), "  \"a\\n\"\n  \"b\\n\"\n  \"cd\\n\"\n"},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.page));
        const std::string definition = test::ConvertInChunks(c.page, kConvertProgmem, 3);
        EXPECT_EQ(definition, Definition(c.lines));
        EXPECT_EQ(test::RebuildFromProgmem(definition), test::ExpectedRebuild(c.page));
        EXPECT_EQ(test::DecodeInChunks(definition, 5), test::ExpectedRebuild(c.page));
    }
}

// A long line is cut into literals that decoding still reads, not inside a
// UTF-8 character; nothing is added between them.
TEST(ProgmemStyle, CutsALongLineIntoLiteralsOfBoundedLength) {
    const std::string character = "\xE3\x81\x82";
    std::string line(kProgmemPiece - 1, 'a');
    line += character;
    line += std::string(9000, '"');
    const std::string definition = test::ConvertInChunks(line, kConvertProgmem, 4096);
    EXPECT_NE(definition.find("  \"" + std::string(kProgmemPiece - 1, 'a') + "\"\n  \"" + character),
              std::string::npos);
    EXPECT_EQ(test::RebuildFromProgmem(definition), line + "\n");
    EXPECT_EQ(test::DecodeInChunks(definition, 1000), line + "\n");
}

struct ProgmemLineCase {
    std::string line;
    ProgmemLine kind;
    std::string text;
};

TEST(ProgmemStyle, DecodingTakesItsOwnLinesAndRefusesOthers) {
    const ProgmemLineCase cases[] = {
        {"const char index_html[] PROGMEM =", ProgmemLine::kHead, ""},
        {"  \"a\\\"b\\\\c\\?\\t\\101\\0377\\n\"", ProgmemLine::kLiteral,
         "a\"b\\c?\tA\x1F"
         "7\n"},
        {"  \"\";", ProgmemLine::kLastLiteral, ""},
        {"  \"\x95\\\\\"", ProgmemLine::kLiteral, "\x95\\"},
        // Blanks around a line are not part of it.
        {" \"a\"", ProgmemLine::kLiteral, "a"},
        {"\t\"a\"; \r", ProgmemLine::kLastLiteral, "a"},
        {"  const char page[] PROGMEM = ", ProgmemLine::kHead, ""},
        {"const char 9x[] PROGMEM =", ProgmemLine::kOther, ""},
        {"const char [] PROGMEM =", ProgmemLine::kOther, ""},
        {"const char class[] PROGMEM =", ProgmemLine::kOther, ""},
        {"  \"a\"b\"", ProgmemLine::kOther, ""},
        {"  \"a\\\"", ProgmemLine::kOther, ""},
        {"  \"\\000\"", ProgmemLine::kOther, ""},  // a NUL ends a sketch's string
        {"  \"\\q\"", ProgmemLine::kOther, ""},
        {"  \"open", ProgmemLine::kOther, ""},
        {"  \"", ProgmemLine::kOther, ""},
        {"  \"a\" ;", ProgmemLine::kOther, ""},
    };
    for (const ProgmemLineCase& c : cases) {
        std::vector<char> room(c.line.size() + 1);
        char* end = room.data();
        EXPECT_EQ(DecodeProgmemLine(end, c.line), c.kind) << c.line;
        EXPECT_EQ(std::string(room.data(), end), c.text) << c.line;
    }
}

}  // namespace
}  // namespace varnelle
