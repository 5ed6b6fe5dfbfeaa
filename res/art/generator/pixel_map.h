// Pictures drawn as text, one character a pixel, one line a row.
#pragma once

#include <string>
#include <vector>

constexpr int kTransparent = -1;

struct PixelMap {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<int> pixels;  // row by row from the top: palette index or kTransparent

    int At(int x, int y) const { return pixels[y * width + x]; }
};

// Reads every picture of a map file. A picture starts with a line "= name";
// its rows follow, all of one length. Lines starting with ';' and empty
// lines are comments. Pixel characters, by index of the 16-colour palette:
//   K black   r dark red  g dark green  o olive      n navy   p purple
//   t teal    . light grey d dark grey  R red        G green  Y yellow
//   B blue    M magenta   C cyan        W white      - transparent
// Returns false with a message in `error` on any fault.
bool ReadPixelMaps(const std::string& path, std::vector<PixelMap>& maps, std::string& error);
