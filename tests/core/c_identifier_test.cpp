/*
 * Checks IdentifierFromPath, which turns a file path into a name for generated C, against
 * IsCIdentifier and IsReservedCName, and checks JoinCName, which appends a suffix with one
 * underscore between.
 */
#include "c_identifier.h"

#include <gtest/gtest.h>

namespace varnelle {
namespace {

TEST(CIdentifierTest, FileNamesBecomeNamesNoCompilerKeepsForItself) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"data/index.html", "index_html"},
        {"C:\\web\\style.min.css", "style_min_css"},
        {"404.html", "page_404_html"},
        {"\xE3\x83\xAD\xE3\x82\xB4.svg", "svg"},  // a Japanese name
        {"a--b .js", "a_b_js"},
        {"_private.js", "private_js"},
        {"-", "page"},
        {"", "page"},
        {"data/", "page"},
        // A keyword names nothing; its safe form is made as a digit's is.
        {"web/class", "page_class"},
        {"int", "page_int"},
        {"for.", "for_"},
        {"index.html~", "index_html_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdentifierFromPath(c.path), c.name) << c.path;
        EXPECT_TRUE(IsCIdentifier(IdentifierFromPath(c.path))) << c.path;
        EXPECT_FALSE(IsReservedCName(IdentifierFromPath(c.path))) << c.path;
    }
}

TEST(CIdentifierTest, NamesKeptByCxxAreKnownAndJoinedNamesAreNoneOfThem) {
    // Reserved here means a double underscore anywhere, or an underscore followed by a capital
    // letter at the start.
    for (const char* kept : {"a__b", "__x", "x__", "_Page", "_A1"}) {
        EXPECT_TRUE(IsReservedCName(kept)) << kept;
    }
    for (const char* free : {"_x", "a_b", "page_", "_", "A_"}) {
        EXPECT_FALSE(IsReservedCName(free)) << free;
    }
    // Trailing underscores of the name fold into the one joining underscore, so web__ and assets
    // give web_assets rather than a double underscore.
    const struct {
        const char* name;
        const char* suffix;
        const char* joined;
    } joins[] = {
        {"index_html", "gz", "index_html_gz"},
        {"index_html_", "gz", "index_html_gz"},
        {"web__", "assets", "web_assets"},
        {"x", "len", "x_len"},
    };
    for (const auto& j : joins) {
        EXPECT_EQ(JoinCName(j.name, j.suffix), j.joined) << j.name;
    }
}

TEST(CIdentifierTest, OnlyAsciiLettersDigitsAndUnderscoresNotStartingWithADigitNorAKeyword) {
    // Keywords of C and of C++ are refused whole, while names that only contain one or differ from
    // it in case pass.
    for (const char* good : {"page", "_x", "index_html", "A1", "classes", "Class", "int_"}) {
        EXPECT_TRUE(IsCIdentifier(good)) << good;
    }
    for (const char* bad :
         {"", "1page", "a-b", "a b", "\xE3\x83\xAD", "class", "int", "restrict", "xor_eq", "alignas", "while"}) {
        EXPECT_FALSE(IsCIdentifier(bad)) << bad;
    }
}

}  // namespace
}  // namespace varnelle
