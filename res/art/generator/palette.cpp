/*
 * Supplies the 16 standard colours and a 256-colour palette built from them. It also does the row
 * shading of the deeper icon images and a nearest-colour search that maps shaded colours back to a
 * palette.
 */
#include "palette.h"

namespace {

// Strength of the shading at the top and bottom rows, in thousandths.
constexpr int kShadePerMille = 180;

// 16 standard colours, 216 cube colours and 24 greys make exactly 256 entries.
std::vector<Rgb> MakePalette256() {
    std::vector<Rgb> palette = StandardPalette();
    const int cubeLevels[] = {0, 51, 102, 153, 204, 255};
    for (int r : cubeLevels)
        for (int g : cubeLevels)
            for (int b : cubeLevels) palette.push_back({r, g, b});
    for (int i = 1; i <= 24; ++i) {
        // The greys run from 10 to 244, leaving out black and white, which the standard colours
        // already hold.
        int grey = i * 255 / 25;
        palette.push_back({grey, grey, grey});
    }
    return palette;
}

// A positive fraction moves the channel toward 255 and a negative one toward 0, truncating toward
// zero. For example, 128 with 5580/31000 becomes 150, and with -5580/31000 it becomes 105.
int ShadeChannel(int value, int numerator, int denominator) {
    if (numerator > 0) return value + (255 - value) * numerator / denominator;
    return value + value * numerator / denominator;
}

}  // namespace

const std::vector<Rgb>& StandardPalette() {
    static const std::vector<Rgb> palette = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    return palette;
}

const std::vector<Rgb>& IconPalette256() {
    static const std::vector<Rgb> palette = MakePalette256();
    return palette;
}

Rgb Shaded(int paletteIndex, int row, int height) {
    Rgb colour = StandardPalette()[paletteIndex];
    // A height below 2 would make the denominator zero.
    if (paletteIndex == 0 || height < 2) return colour;
    // From +kShadePerMille at the top row to -kShadePerMille at the bottom.
    int numerator = kShadePerMille * (height - 1 - 2 * row);
    int denominator = 1000 * (height - 1);
    return {ShadeChannel(colour.red, numerator, denominator),
            ShadeChannel(colour.green, numerator, denominator),
            ShadeChannel(colour.blue, numerator, denominator)};
}

int NearestIndex(const std::vector<Rgb>& palette, Rgb colour) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        long dr = palette[i].red - colour.red;
        long dg = palette[i].green - colour.green;
        long db = palette[i].blue - colour.blue;
        long distance = dr * dr + dg * dg + db * db;
        // The first entry always becomes the best, and only a strictly smaller squared distance
        // replaces it; an empty palette gives 0.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
