#include <gtest/gtest.h>

#include <string>

#include "source_reader.h"

namespace varnelle {
namespace {

struct CutCase {
    std::string text;
    std::string expected;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class CutAtLineEndTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutAtLineEndTest, KeepsTheTextBeforeTheFirstLineEndByte) {
    const CutCase& c = GetParam();
    EXPECT_EQ(CutAtLineEnd(c.text), c.expected);
}

// A CR or LF byte ends the text also right after a byte that could lead a
// double-byte character: neither can be the second byte of one.
INSTANTIATE_TEST_SUITE_P(Texts, CutAtLineEndTest,
                         testing::Values(CutCase{"", ""},
                                         CutCase{"abc", "abc"},
                                         CutCase{"ab\rcd\n", "ab"},
                                         CutCase{"ab\ncd\r", "ab"},
                                         CutCase{"\r\n", ""},
                                         CutCase{"\x82\n", "\x82"},
                                         CutCase{"\x82\r\n", "\x82"},
                                         CutCase{"\x82\xA0\x95\x5C\r", "\x82\xA0\x95\x5C"},
                                         CutCase{"a\x82", "a\x82"},
                                         CutCase{"\xE3\x80\x82\n", "\xE3\x80\x82"},
                                         CutCase{"\xFC\na\n", "\xFC"}));

}  // namespace
}  // namespace varnelle
