// The colours of the toolbar bitmap and the icons.
#pragma once

#include <vector>

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The standard 16-colour palette: black, dark red, dark green, olive, navy,
// purple, teal, light grey, dark grey, red, green, yellow, blue, magenta,
// cyan, white.
const std::vector<Rgb>& StandardPalette();

// 256 colours: the 16 standard ones, a 6x6x6 colour cube, 24 greys.
const std::vector<Rgb>& IconPalette256();

// The richer icon images light the top of a picture and darken its bottom.
// Black outlines stay black. Integer arithmetic keeps the output the same
// on every machine.
Rgb Shaded(int paletteIndex, int row, int height);

// The palette entry closest to `colour`; the lowest index on a tie.
int NearestIndex(const std::vector<Rgb>& palette, Rgb colour);
