/*
 * Builds .ico files in memory: a header, one directory entry per image, then each image's bits.
 * Each image is a 40-byte bitmap header, a palette at 4 and 8 bits, the colour rows and then the
 * 1-bit mask rows, both bottom-up. The header's height is doubled to cover both. IconFile renders
 * every image first, so each entry can record the size and offset of its bits.
 */
#include "icon_file.h"

#include "palette.h"

namespace {

// Sizes in bytes of the bitmap info header, the icon directory header and one directory entry.
constexpr int kInfoHeaderSize = 40;
constexpr int kDirectoryHeaderSize = 6;
constexpr int kDirectoryEntrySize = 16;

// Each palette entry is written as blue, green, red and a zero byte.
void PutPalette(Bytes& out, const std::vector<Rgb>& palette) {
    for (const Rgb& colour : palette) {
        PutByte(out, colour.blue);
        PutByte(out, colour.green);
        PutByte(out, colour.red);
        PutByte(out, 0);
    }
}

// One row of the colour bits; transparent pixels are black, which the
// mask then leaves showing what lies beneath.
Bytes ColourRow(const PixelMap& picture, int bitsPerPixel, int y) {
    Bytes row(RowBytes(picture.width, bitsPerPixel), 0);
    for (int x = 0; x < picture.width; ++x) {
        int index = picture.At(x, y);
        if (index == kTransparent) continue;
        // Two pixels share a byte, with the even x in the high nibble: index 9 at x = 3 sets the
        // low four bits of row[1].
        if (bitsPerPixel == 4) {
            row[x / 2] |= static_cast<std::uint8_t>(index << (x % 2 == 0 ? 4 : 0));
            continue;
        }
        // Deeper images shade the colour by row. 8-bit images then take the nearest entry of the
        // 256-colour palette, and 24-bit images store blue, green and red.
        Rgb colour = Shaded(index, y, picture.height);
        if (bitsPerPixel == 8) {
            row[x] = static_cast<std::uint8_t>(NearestIndex(IconPalette256(), colour));
            continue;
        }
        row[x * 3] = static_cast<std::uint8_t>(colour.blue);
        row[x * 3 + 1] = static_cast<std::uint8_t>(colour.green);
        row[x * 3 + 2] = static_cast<std::uint8_t>(colour.red);
    }
    return row;
}

Bytes MaskRow(const PixelMap& picture, int y) {
    Bytes row(RowBytes(picture.width, 1), 0);
    // A set bit marks a transparent pixel, with the leftmost pixel in the high bit: x = 10 sets
    // 0x20 in row[1].
    for (int x = 0; x < picture.width; ++x)
        if (picture.At(x, y) == kTransparent) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return row;
}

Bytes ImageBits(const IconImage& image) {
    const PixelMap& picture = *image.picture;
    // A 32 by 32 picture at 4 bits has 16-byte colour rows, 512 bytes in all, and 4-byte mask
    // rows, 128 bytes in all.
    int colourSize = RowBytes(picture.width, image.bitsPerPixel) * picture.height;
    int maskSize = RowBytes(picture.width, 1) * picture.height;

    Bytes out;
    PutDword(out, kInfoHeaderSize);
    PutDword(out, picture.width);
    PutDword(out, picture.height * 2);  // the colour bits and the mask
    PutWord(out, 1);
    PutWord(out, image.bitsPerPixel);
    PutDword(out, 0);  // BI_RGB
    PutDword(out, colourSize + maskSize);
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, 0);
    if (image.bitsPerPixel == 4) PutPalette(out, StandardPalette());
    if (image.bitsPerPixel == 8) PutPalette(out, IconPalette256());
    // Rows are stored from the bottom up, as a bitmap with a positive height requires.
    for (int y = picture.height - 1; y >= 0; --y) {
        Bytes row = ColourRow(picture, image.bitsPerPixel, y);
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        Bytes row = MaskRow(picture, y);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

Bytes IconFile(const std::vector<IconImage>& images) {
    std::vector<Bytes> bits;
    for (const IconImage& image : images) bits.push_back(ImageBits(image));

    Bytes out;
    PutWord(out, 0);
    PutWord(out, 1);  // icon, not cursor
    PutWord(out, static_cast<unsigned>(images.size()));
    // The first image starts right after the directory; with nine images that is 6 + 9 * 16 = 150.
    std::uint32_t offset = kDirectoryHeaderSize + kDirectoryEntrySize * static_cast<std::uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const PixelMap& picture = *images[i].picture;
        // PutByte keeps the low 8 bits, so a side of 256 would be written as 0.
        PutByte(out, picture.width);
        PutByte(out, picture.height);
        PutByte(out, images[i].bitsPerPixel == 4 ? 16 : 0);  // colour count, 0 for 256 and more
        PutByte(out, 0);
        PutWord(out, 1);
        PutWord(out, images[i].bitsPerPixel);
        PutDword(out, static_cast<std::uint32_t>(bits[i].size()));
        PutDword(out, offset);
        offset += static_cast<std::uint32_t>(bits[i].size());
    }
    for (const Bytes& image : bits) out.insert(out.end(), image.begin(), image.end());
    return out;
}
