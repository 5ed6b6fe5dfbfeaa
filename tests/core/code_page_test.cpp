/*
 * Checks which bytes CodePage reports as leading a double-byte character. These come from the
 * fixed Shift_JIS and single-byte tables, and from the table FromCurrentLocale derives from the C
 * locale. LocaleTest resets the locale to "C" after each test, so no locale carries into the next.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "code_page.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnelle {
namespace {

// Lead bytes of code page 932 are 81-9F and E0-FC.
void ExpectShiftJisLeadBytes(const CodePage& codePage) {
    EXPECT_TRUE(codePage.HasLeadBytes());
    for (int byte : {0x81, 0x9F, 0xE0, 0xFC}) {
        EXPECT_TRUE(codePage.IsLeadByte(static_cast<unsigned char>(byte))) << byte;
    }
    // The bytes just outside each lead range (80, A0, DF, FD and FF) are refused, and so are ASCII
    // bytes, 5C among them.
    for (int byte : {0x00, 0x0A, 0x0D, 0x41, 0x5C, 0x7F, 0x80, 0xA0, 0xDF, 0xFD, 0xFF}) {
        EXPECT_FALSE(codePage.IsLeadByte(static_cast<unsigned char>(byte))) << byte;
    }
}

void ExpectNoLeadBytes(const CodePage& codePage) {
    EXPECT_FALSE(codePage.HasLeadBytes());
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_FALSE(codePage.IsLeadByte(static_cast<unsigned char>(byte))) << byte;
    }
}

// Sets the locale for one test and puts back the "C" locale after it.
class LocaleTest : public testing::Test {
protected:
    ~LocaleTest() override { std::setlocale(LC_ALL, "C"); }
};

TEST(CodePage, ShiftJisHasTheLeadBytesOf932) {
    ExpectShiftJisLeadBytes(CodePage::ShiftJis());
}

TEST(CodePage, SingleByteHasNoLeadBytes) {
    ExpectNoLeadBytes(CodePage::SingleByte());
}

TEST_F(LocaleTest, CLocaleHasNoLeadBytes) {
    std::setlocale(LC_ALL, "C");
    ExpectNoLeadBytes(CodePage::FromCurrentLocale());
}

#ifdef _WIN32
TEST_F(LocaleTest, SystemLocaleGivesTheLeadBytesOf932) {
    // The empty locale name follows the system's ANSI code page, so this test only means something
    // on a 932 system.
    if (GetACP() != 932) {
        GTEST_SKIP() << "the ANSI code page is " << GetACP();
    }
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    ExpectShiftJisLeadBytes(CodePage::FromCurrentLocale());
}
#else
TEST_F(LocaleTest, Utf8LocaleHasNoLeadBytes) {
    // Either UTF-8 locale will do; without one, the test is skipped rather than failed.
    if (!std::setlocale(LC_ALL, "ja_JP.UTF-8") && !std::setlocale(LC_ALL, "C.UTF-8")) {
        GTEST_SKIP() << "no UTF-8 locale";
    }
    ExpectNoLeadBytes(CodePage::FromCurrentLocale());
}
#endif

}  // namespace
}  // namespace varnelle
