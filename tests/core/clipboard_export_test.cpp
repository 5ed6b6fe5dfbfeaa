/*
 * Checks JoinSelectedLines: each entry whose flag is set is written followed by one LF, so an
 * empty entry gives a bare LF. Bytes are kept as they are, and no selection or no entries give an
 * empty string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard_export.h"

namespace varnelle {
namespace {

struct JoinCase {
    const char* name;
    std::vector<bool> selected;
    std::string expected;
};

TEST(JoinSelectedLines, JoinsTheSelectedEntriesEachWithOneLf) {
    const LineList entries{"ab", "", "c\td", "\x82\xA0"};
    const JoinCase cases[] = {
        {"none selected", {false, false, false, false}, ""},
        {"all selected", {true, true, true, true}, "ab\n\nc\td\n\x82\xA0\n"},
        {"not next to each other", {true, false, false, true}, "ab\n\x82\xA0\n"},
        {"an empty entry", {false, true, false, false}, "\n"},
    };
    for (const JoinCase& c : cases) {
        EXPECT_EQ(JoinSelectedLines(entries, c.selected), c.expected) << c.name;
    }
    EXPECT_EQ(JoinSelectedLines(LineList{}, {}), "");
}

}  // namespace
}  // namespace varnelle
