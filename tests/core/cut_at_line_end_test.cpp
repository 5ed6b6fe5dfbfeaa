#include <gtest/gtest.h>

#include <string>

#include "source_reader.h"

namespace varnelle {
namespace {

struct CutCase {
    std::string text;
    std::string expected;
    CodePage codePage;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text) << (c.codePage.HasLeadBytes() ? " in 932" : "");
}

class CutAtLineEndTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutAtLineEndTest, KeepsTheTextBeforeTheFirstLineEndCharacter) {
    const CutCase& c = GetParam();
    EXPECT_EQ(CutAtLineEnd(c.text, c.codePage), c.expected);
}

const CodePage kSingle = CodePage::SingleByte();
const CodePage kSjis = CodePage::ShiftJis();

INSTANTIATE_TEST_SUITE_P(
    Texts, CutAtLineEndTest,
    testing::Values(CutCase{"", "", kSingle},
                    CutCase{"abc", "abc", kSingle},
                    CutCase{"ab\rcd\n", "ab", kSingle},
                    CutCase{"ab\ncd\r", "ab", kSingle},
                    CutCase{"\r\n", "", kSingle},
                    CutCase{"\x82\n", "\x82", kSingle},
                    // Code page 932: the byte after a lead byte is never a line end.
                    CutCase{"\x82\n", "\x82\n", kSjis},
                    CutCase{"\x82\r\n", "\x82\r", kSjis},
                    CutCase{"\x82\xA0\x95\x5C\r", "\x82\xA0\x95\x5C", kSjis},
                    CutCase{"a\x82", "a\x82", kSjis},
                    CutCase{"\x81\na\n", "\x81\na", kSjis},
                    CutCase{"\x9F\na\n", "\x9F\na", kSjis},
                    CutCase{"\xE0\na\n", "\xE0\na", kSjis},
                    CutCase{"\xFC\na\n", "\xFC\na", kSjis},
                    CutCase{"\x80\na\n", "\x80", kSjis},
                    CutCase{"\xA0\na\n", "\xA0", kSjis},
                    CutCase{"\xDF\na\n", "\xDF", kSjis},
                    CutCase{"\xFD\na\n", "\xFD", kSjis}));

}  // namespace
}  // namespace varnelle
