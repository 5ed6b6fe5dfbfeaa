// The two icon groups and their images.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "byte_reader.h"
#include "varnelle_module.h"

namespace resources {
namespace {

// A square image's side length and its bit depth.
struct IconFormat {
    int size;
    int bitsPerPixel;
};

bool operator==(const IconFormat& a, const IconFormat& b) {
    return a.size == b.size && a.bitsPerPixel == b.bitsPerPixel;
}

void PrintTo(const IconFormat& format, std::ostream* os) {
    *os << format.size << "x" << format.size << "@" << format.bitsPerPixel;
}

// One icon-group entry. Bytes is the stored image size, and iconId is the RT_ICON id of that
// image.
struct GroupEntry {
    IconFormat format;
    int colourCount;
    std::uint32_t bytes;
    int iconId;
};

// Reads the group header (a reserved word, type 1, and the count), then one entry per image. The
// loop also stops on overrun, so a short resource does not add rows of zeros.
std::vector<GroupEntry> GroupEntries(int groupId) {
    std::vector<std::uint8_t> group = ResourceBytes(RT_GROUP_ICON, groupId);
    ByteReader reader(group);
    reader.Word();
    EXPECT_EQ(reader.Word(), 1) << "an icon group, not a cursor group";
    int count = reader.Word();
    std::vector<GroupEntry> entries;
    for (int i = 0; i < count && !reader.Overran(); ++i) {
        GroupEntry entry;
        int width = reader.Byte();
        int height = reader.Byte();
        EXPECT_EQ(width, height);
        entry.colourCount = reader.Byte();
        // A reserved byte.
        reader.Byte();
        reader.Word();  // planes
        // The second word after the colour count is the bit depth.
        entry.format = {width, reader.Word()};
        entry.bytes = reader.Dword();
        entry.iconId = reader.Word();
        entries.push_back(entry);
    }
    EXPECT_FALSE(reader.Overran());
    return entries;
}

std::vector<IconFormat> Formats(const std::vector<GroupEntry>& entries) {
    std::vector<IconFormat> formats;
    for (const GroupEntry& entry : entries) formats.push_back(entry.format);
    return formats;
}

// Rows are padded to 32 bits. A 48-pixel row at 4 bits gives (192+31)/32*4 = 24 bytes, and a
// 16-pixel mask row gives 4 bytes.
std::uint32_t RowBytes(int width, int bitsPerPixel) {
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// Each image: a bitmap header of twice the height (colours, then the AND
// mask), the palette of its depth, the colour bits and the mask bits.
void ExpectImageMatchesItsEntry(const GroupEntry& entry) {
    SCOPED_TRACE(testing::PrintToString(entry.format));
    const int size = entry.format.size;
    const int bits = entry.format.bitsPerPixel;
    std::vector<std::uint8_t> image = ResourceBytes(RT_ICON, entry.iconId);
    ASSERT_EQ(image.size(), entry.bytes);
    ByteReader reader(image);
    EXPECT_EQ(reader.Dword(), sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(reader.Dword(), static_cast<std::uint32_t>(size));
    // The height is doubled because the mask rows follow the colour rows.
    EXPECT_EQ(reader.Dword(), static_cast<std::uint32_t>(size * 2));
    EXPECT_EQ(reader.Word(), 1);
    EXPECT_EQ(reader.Word(), bits);
    EXPECT_EQ(reader.Dword(), static_cast<std::uint32_t>(BI_RGB));
    // 24-bit images carry no palette.
    std::uint32_t paletteBytes = bits <= 8 ? (1u << bits) * 4 : 0;
    // For 32x32 at 4 bits: 40 + 64 palette + 16*32 colour + 4*32 mask = 744 bytes.
    std::uint32_t expected = sizeof(BITMAPINFOHEADER) + paletteBytes + RowBytes(size, bits) * size + RowBytes(size, 1) * size;
    EXPECT_EQ(image.size(), expected);
    // Only 4-bit images declare a colour count, and it is 16.
    EXPECT_EQ(entry.colourCount, bits == 4 ? 16 : 0);
}

TEST(ApplicationIcon, HoldsNineImagesByDepthThenSize) {
    const std::vector<IconFormat> expected = {
        {48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}, {48, 24}, {32, 24}, {16, 24},
    };
    std::vector<GroupEntry> entries = GroupEntries(128);
    EXPECT_EQ(Formats(entries), expected);
    for (const GroupEntry& entry : entries) ExpectImageMatchesItsEntry(entry);
}

TEST(DocumentIcon, HoldsTwoSixteenColourImages) {
    const std::vector<IconFormat> expected = {{32, 4}, {16, 4}};
    std::vector<GroupEntry> entries = GroupEntries(129);
    EXPECT_EQ(Formats(entries), expected);
    for (const GroupEntry& entry : entries) ExpectImageMatchesItsEntry(entry);
}

// The shell takes the first icon group as the program's icon and finds the
// document icon by its index 1.
TEST(IconGroups, ApplicationIconComesFirstAndDocumentIconSecond) {
    // Only the first two ids returned are compared.
    std::vector<int> groups = ResourceIds(RT_GROUP_ICON);
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(groups[0], 128);
    EXPECT_EQ(groups[1], 129);
}

TEST(IconGroups, EveryImageLoadsAsAnIcon) {
    for (int groupId : {128, 129}) {
        for (const GroupEntry& entry : GroupEntries(groupId)) {
            SCOPED_TRACE(testing::PrintToString(entry.format));
            std::vector<std::uint8_t> image = ResourceBytes(RT_ICON, entry.iconId);
            ASSERT_FALSE(image.empty());
            // TRUE asks for an icon rather than a cursor; 0x00030000 is the format version this
            // call requires.
            HICON icon = ::CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                                    entry.format.size, entry.format.size, LR_DEFAULTCOLOR);
            EXPECT_NE(icon, nullptr);
            // Each icon is destroyed as soon as it is checked.
            if (icon) ::DestroyIcon(icon);
        }
    }
}

}  // namespace
}  // namespace resources
