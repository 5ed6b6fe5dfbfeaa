// The About box's extended dialog template, field by field.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "varnelle_module.h"

namespace resources {
namespace {

// The RT_DIALOG id that both tests read.
constexpr int kAboutBox = 100;
// Predefined class ordinals, stored after 0xFFFF in place of a class name, for a button and a
// static control.
constexpr int kButtonClass = 0x0080;
constexpr int kStaticClass = 0x0082;

// One extended dialog item reduced to the fields checked here; its help id and extended style are
// read and dropped.
struct ControlRow {
    int classOrdinal;
    std::wstring text;  // empty when the text is a resource number
    int textOrdinal;    // the icon's resource number, else 0
    int id;
    int x, y, width, height;
    std::uint32_t style;
};

// Together with PrintTo, this lets EXPECT_EQ compare whole vectors of rows and print the row that
// differs.
bool operator==(const ControlRow& a, const ControlRow& b) {
    return a.classOrdinal == b.classOrdinal && a.text == b.text && a.textOrdinal == b.textOrdinal && a.id == b.id &&
           a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.style == b.style;
}

void PrintTo(const ControlRow& c, std::ostream* os) {
    *os << "{class " << c.classOrdinal << ", " << testing::PrintToString(c.text) << ", #" << c.textOrdinal << ", id "
        << c.id << ", " << c.x << "," << c.y << " " << c.width << "x" << c.height << ", style " << std::hex
        << c.style << std::dec << "}";
}

// Listed in template order. The icon row gives its text as resource number 128 and its id as -1.
const std::vector<ControlRow> kControls = {
    {kStaticClass, L"", 128, -1, 14, 14, 20, 20, 0x50000003},  // the application icon
    {kStaticClass, L"Varnelle, Version 1.1", 0, -1, 42, 14, 114, 8, 0x50020080},  // SS_NOPREFIX
    {kStaticClass, L"(C) 2026 Varnelle の開発者", 0, -1, 42, 26, 114, 8, 0x50020000},
    {kButtonClass, L"OK", 0, IDOK, 113, 41, 50, 14, 0x50030001},
};

// Menu and class are NameOrOrdinal because the template may store either one as a number or as
// text.
struct DialogHeader {
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    int controls = 0;
    int x = 0, y = 0, width = 0, height = 0;
    NameOrOrdinal menu, windowClass;
    std::wstring caption;
    int pointSize = 0, weight = 0, italic = 0, charset = 0;
    std::wstring typeface;
};

// Fields are read in the exact extended-template order. EXPECT is used rather than ASSERT because
// ASSERT needs a void function. The font fields are present only when the style carries the font
// flag, which the first test's style value includes.
DialogHeader ReadHeader(ByteReader& reader) {
    DialogHeader header;
    EXPECT_EQ(reader.Word(), 1) << "extended template version";
    EXPECT_EQ(reader.Word(), 0xFFFF) << "extended template signature";
    reader.Dword();  // help id
    header.exStyle = reader.Dword();
    header.style = reader.Dword();
    // This count bounds the control loop in the second test.
    header.controls = reader.Word();
    header.x = reader.Short();
    header.y = reader.Short();
    header.width = reader.Short();
    header.height = reader.Short();
    header.menu = reader.NameOrNumber();
    header.windowClass = reader.NameOrNumber();
    header.caption = reader.Text();
    header.pointSize = reader.Word();
    header.weight = reader.Word();
    header.italic = reader.Byte();
    header.charset = reader.Byte();
    header.typeface = reader.Text();
    return header;
}

ControlRow ReadControl(ByteReader& reader) {
    // Each item starts on a 4-byte boundary; for example, a header ending at offset 0x4E moves the
    // reader to 0x50.
    reader.AlignToDword();
    ControlRow control{};
    reader.Dword();  // help id
    EXPECT_EQ(reader.Dword(), 0u) << "no extended style";
    control.style = reader.Dword();
    control.x = reader.Short();
    control.y = reader.Short();
    control.width = reader.Short();
    control.height = reader.Short();
    // Going through int32 turns a stored 0xFFFFFFFF into -1, matching kControls.
    control.id = static_cast<int>(static_cast<std::int32_t>(reader.Dword()));
    NameOrOrdinal windowClass = reader.NameOrNumber();
    // A class given by name is stored as -1.
    control.classOrdinal = windowClass.isOrdinal ? windowClass.ordinal : -1;
    NameOrOrdinal text = reader.NameOrNumber();
    control.text = text.text;
    // Text given as a number leaves the text empty and keeps the number.
    control.textOrdinal = text.isOrdinal ? text.ordinal : 0;
    // Creation data is a byte count followed by that many bytes, all skipped.
    reader.Skip(reader.Word());  // creation data
    return control;
}

TEST(AboutBoxTemplate, HeaderGivesStyleSizeCaptionAndFont) {
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_DIALOG, kAboutBox);
    ASSERT_FALSE(bytes.empty());
    ByteReader reader(bytes);
    DialogHeader header = ReadHeader(reader);
    EXPECT_EQ(header.style, 0x80C800C0u);  // popup, caption, system menu, modal frame, font
    EXPECT_EQ(header.exStyle, 0u);
    EXPECT_EQ(header.x, 0);
    EXPECT_EQ(header.y, 0);
    EXPECT_EQ(header.width, 170);
    EXPECT_EQ(header.height, 62);
    EXPECT_TRUE(!header.menu.isOrdinal && header.menu.text.empty()) << "no menu";
    EXPECT_TRUE(!header.windowClass.isOrdinal && header.windowClass.text.empty()) << "the default class";
    EXPECT_EQ(header.caption, L"バージョン情報 Varnelle");
    EXPECT_EQ(header.pointSize, 9);
    EXPECT_EQ(header.weight, 0);
    EXPECT_EQ(header.italic, 0);
    EXPECT_EQ(header.charset, DEFAULT_CHARSET);
    EXPECT_EQ(header.typeface, L"MS UI Gothic");
    // Overran only proves that no read went past the end, not that every byte was consumed.
    EXPECT_FALSE(reader.Overran());
}

TEST(AboutBoxTemplate, HoldsIconVersionRightsLineAndOkButtonInOrder) {
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_DIALOG, kAboutBox);
    ASSERT_FALSE(bytes.empty());
    ByteReader reader(bytes);
    DialogHeader header = ReadHeader(reader);
    std::vector<ControlRow> controls;
    // The header is reread on every test because the controls follow it directly.
    for (int i = 0; i < header.controls; ++i) controls.push_back(ReadControl(reader));
    EXPECT_EQ(controls, kControls);
    EXPECT_FALSE(reader.Overran());
}

}  // namespace
}  // namespace resources
