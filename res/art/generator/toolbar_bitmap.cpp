/*
 * Builds in memory a 4-bit bitmap file of the pictures side by side: a file header, an info
 * header, the palette as blue, green, red and zero, then the rows from the bottom up, two pixels a
 * byte.
 */
#include "toolbar_bitmap.h"

#include "palette.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// The pixel at (x, y) of the pictures placed side by side.
int StripPixel(const std::vector<PixelMap>& pictures, int x, int y) {
    for (const PixelMap& picture : pictures) {
        if (x < picture.width) return picture.At(x, y);
        x -= picture.width;
    }
    // Reached only when x lies past the width of every picture.
    return 0;
}

}  // namespace

Bytes ToolbarBitmapFile(const std::vector<PixelMap>& pictures) {
    int width = 0;
    for (const PixelMap& picture : pictures) width += picture.width;
    // The height comes from the first picture alone.
    int height = pictures.empty() ? 0 : pictures.front().height;
    int rowBytes = RowBytes(width, 4);
    int imageSize = rowBytes * height;
    int paletteSize = 16 * 4;
    // The pixels start after the headers and palette, 14 + 40 + 64 = 118 bytes in.
    int bitsOffset = kFileHeaderSize + kInfoHeaderSize + paletteSize;

    Bytes out;
    PutByte(out, 'B');
    PutByte(out, 'M');
    PutDword(out, bitsOffset + imageSize);
    PutDword(out, 0);
    PutDword(out, bitsOffset);

    PutDword(out, kInfoHeaderSize);
    PutDword(out, width);
    PutDword(out, height);  // positive: rows are stored bottom-up
    PutWord(out, 1);
    PutWord(out, 4);
    PutDword(out, 0);  // BI_RGB
    PutDword(out, imageSize);
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, 0);  // all 16 colours used
    PutDword(out, 0);

    for (const Rgb& colour : StandardPalette()) {
        PutByte(out, colour.blue);
        PutByte(out, colour.green);
        PutByte(out, colour.red);
        PutByte(out, 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(rowBytes, 0);
        for (int x = 0; x < width; ++x)
            row[x / 2] |= static_cast<std::uint8_t>(StripPixel(pictures, x, y) << (x % 2 == 0 ? 4 : 0));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
