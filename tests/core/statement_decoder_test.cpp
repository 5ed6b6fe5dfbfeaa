#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "statement_decoder.h"

namespace varnelle {
namespace {

std::optional<std::string> Decoded(const std::string& line) {
    std::vector<char> room(line.size() + 1);
    char* end = DecodeStatement(room.data(), line);
    if (!end) {
        return std::nullopt;
    }
    return std::string(room.data(), end);
}

TEST(DecodeStatement, GivesTheTextOfEitherStyleWithOrWithoutTheNewline) {
    const std::pair<std::string, std::string> cases[] = {
        {"\thtml += \"<p>\\n\";", "<p>\n"},
        {"\thtml += \"<p>\";", "<p>"},
        {"\thtml += \"\\n\";", "\n"},
        {"\thtml += \"\";", ""},
        {"\thtml += \"a\\\\b \\\"q\\\" 100%\\n\";", "a\\b \"q\" 100%\n"},
        {"\thtml += \"%%\\n\";", "%%\n"},
        // An escaped backslash before n is a backslash and an n, not a newline.
        {"\thtml += \"a\\\\n\";", "a\\n"},
        {"\thtml += \"a\\\\\\n\";", "a\\\n"},
        {"\tsprintf( b,\"<p>\\n\");\tp = strcat( p, b);", "<p>\n"},
        {"\tsprintf( b,\"<p>\");\tp = strcat( p, b);", "<p>"},
        {"\tsprintf( b,\"%%d \\\\ \\\"\\n\");\tp = strcat( p, b);", "%d \\ \"\n"},
        {"\tsprintf( b,\"\");\tp = strcat( p, b);", ""},
        {"\thtml += \"\t\x82\xa0\x95\\\\\\n\";", "\t\x82\xa0\x95\\\n"},
        // Blanks around a statement are not part of it, as an editor's
        // auto-format indents it.
        {"  html += \"<p>\\n\";", "<p>\n"},
        {"html += \"<p>\\n\";", "<p>\n"},
        {"\tsprintf( b,\"<p>\\n\");\tp = strcat( p, b); ", "<p>\n"},
        {" \t  html += \" a \";\t \r", " a "},
    };
    for (const auto& [line, text] : cases) {
        EXPECT_EQ(Decoded(line), text) << line;
    }
}

TEST(DecodeStatement, RefusesEveryOtherLine) {
    const std::string cases[] = {
        "",
        "void setup() {",
        "\thtml += \"<p>\\n\"; // note",  // more after the statement
        "\thtml += \"<p>\\n\";\n",            // a line feed is no blank
        "\thtml += \"<p>\\n\"",            // no semicolon
        "\thtml += \";",                   // one quote only
        "\thtml += \"a\"b\";",              // a quote not escaped
        "\thtml += \"a\\tb\";",             // an escape the converter never writes
        "\thtml += \"a\\n b\";",            // the newline escape not last
        "\thtml += \"a\\\";",               // a lone backslash last
        "\tsprintf( b,\"100%\\n\");\tp = strcat( p, b);",  // a single percent sign
        "\tsprintf( b,\"100%%%\");\tp = strcat( p, b);",   // a third percent sign
        "\tsprintf( b,\"a\\%%\");\tp = strcat( p, b);",    // a backslash before percent signs
        "\tsprintf( b,\"%\\\\\");\tp = strcat( p, b);",    // a percent sign before a backslash
        "\thtml += \"a\\%\";",                             // a backslash before a percent sign
        "\tsprintf( b,\"<p>\\n\");",
        "\thtml += \"<p>\\n\");\tp = strcat( p, b);",
        "\thtml += \"" + std::string(kLongestStatement, 'a') + "\";",
    };
    for (const std::string& line : cases) {
        EXPECT_EQ(Decoded(line), std::nullopt) << line;
    }
}

}  // namespace
}  // namespace varnelle
