// The toolbar layout (type 241) and the toolbar bitmap.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "byte_reader.h"
#include "varnelle_module.h"

namespace resources {
namespace {

constexpr int kFrame = 128;
constexpr int kToolbarType = 241;

TEST(ToolbarResource, HoldsTheButtonLayoutWordForWord) {
    const std::vector<std::uint16_t> expected = {
        1, 16, 15, 10,                 // version, image width, image height, items
        57600, 57601, 57603, 0,        // New, Open, Save, separator
        57635, 57634, 57637, 0,        // Cut, Copy, Paste, separator
        57607, 57664,                  // Print, About
    };
    std::vector<std::uint8_t> bytes = ResourceBytes(MAKEINTRESOURCEW(kToolbarType), kFrame);
    ASSERT_EQ(bytes.size(), 28u);
    ByteReader reader(bytes);
    std::vector<std::uint16_t> words;
    while (!reader.AtEnd()) words.push_back(reader.Word());
    EXPECT_EQ(words, expected);
}

TEST(ToolbarBitmap, IsAn128By15FourBitBitmapWithoutCompression) {
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_BITMAP, kFrame);
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    ByteReader reader(bytes);
    EXPECT_EQ(reader.Dword(), sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(reader.Dword(), 128u);  // width
    EXPECT_EQ(reader.Dword(), 15u);   // height, positive: rows bottom-up
    EXPECT_EQ(reader.Word(), 1);      // planes
    EXPECT_EQ(reader.Word(), 4);      // bits per pixel
    EXPECT_EQ(reader.Dword(), static_cast<std::uint32_t>(BI_RGB));
    std::uint32_t rowBytes = 128 / 2;
    EXPECT_EQ(bytes.size(), sizeof(BITMAPINFOHEADER) + 16 * 4 + rowBytes * 15);
}

TEST(ToolbarBitmap, HasTheStandardSixteenColoursInOrder) {
    const RGBQUAD expected[16] = {
        {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
        {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
        {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
        {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
    };  // blue, green, red: black, dark red, dark green, olive, navy, purple,
        // teal, light grey, dark grey, red, green, yellow, blue, magenta, cyan, white
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_BITMAP, kFrame);
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER) + sizeof(expected));
    ByteReader reader(bytes, sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reader.Byte(), expected[i].rgbBlue);
        EXPECT_EQ(reader.Byte(), expected[i].rgbGreen);
        EXPECT_EQ(reader.Byte(), expected[i].rgbRed);
        EXPECT_EQ(reader.Byte(), 0);
    }
}

// The toolbar maps light grey to the button face, so each picture's
// background, seen at its top-left corner, must be exactly that colour.
TEST(ToolbarBitmap, EveryPictureStandsOnLightGrey) {
    constexpr int kLightGrey = 7;
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_BITMAP, kFrame);
    std::size_t bits = sizeof(BITMAPINFOHEADER) + 16 * 4;
    std::size_t topRow = bits + 14 * (128 / 2);  // stored last
    ASSERT_GE(bytes.size(), topRow + 64);
    for (int picture = 0; picture < 8; ++picture) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(bytes[topRow + picture * 8] >> 4, kLightGrey);
    }
}

// Black outlines, with white, dark grey, olive, navy and yellow, on light grey.
TEST(ToolbarBitmap, PicturesUseOnlyTheToolbarColours) {
    const std::set<int> allowed = {0, 3, 4, 7, 8, 11, 15};
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_BITMAP, kFrame);
    std::size_t bits = sizeof(BITMAPINFOHEADER) + 16 * 4;
    ASSERT_EQ(bytes.size(), bits + 15 * (128 / 2));
    std::set<int> used;
    for (std::size_t i = bits; i < bytes.size(); ++i) {
        used.insert(bytes[i] >> 4);
        used.insert(bytes[i] & 0x0F);
    }
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), used.begin(), used.end()))
        << testing::PrintToString(used);
}

}  // namespace
}  // namespace resources
