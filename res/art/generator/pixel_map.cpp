/*
 * Reads a text file of named pictures into PixelMaps. A line starting with '=' begins a picture,
 * each following line is one row, and each character is a palette index or transparency.
 */
#include "pixel_map.h"

#include <fstream>

namespace {

// In palette order: the position of a character is its colour's index.
const char kPixelCharacters[] = "Krgonpt.dRGYBMCW";

// 'R' sits at position 9 and gives index 9, and '-' gives transparency; -2 flags an unknown
// character.
int PixelIndex(char c) {
    if (c == '-') return kTransparent;
    for (int i = 0; kPixelCharacters[i] != '\0'; ++i)
        if (kPixelCharacters[i] == c) return i;
    return -2;
}

bool AddRow(PixelMap& map, const std::string& row, std::string& error) {
    // The first row sets the width, and every later row must match it.
    if (map.width == 0) map.width = static_cast<int>(row.size());
    if (static_cast<int>(row.size()) != map.width) {
        error = map.name + ": row " + std::to_string(map.height + 1) + " is not " +
                std::to_string(map.width) + " pixels wide";
        return false;
    }
    for (char c : row) {
        int index = PixelIndex(c);
        if (index == -2) {
            error = map.name + ": unknown pixel character '" + c + "'";
            return false;
        }
        map.pixels.push_back(index);
    }
    ++map.height;
    return true;
}

}  // namespace

// Pictures are appended to maps; on an error, the pictures read so far stay in it.
bool ReadPixelMaps(const std::string& path, std::vector<PixelMap>& maps, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Stripping a trailing CR accepts files with Windows line ends; empty lines and lines
        // starting with ';' are skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '=') {
            maps.push_back(PixelMap{});
            // The name is the text after the leading '=' and spaces, so "= open" names a picture
            // "open".
            maps.back().name = line.substr(line.find_first_not_of("= "));
            continue;
        }
        if (maps.empty()) {
            error = path + ": pixels before the first \"= name\" line";
            return false;
        }
        if (!AddRow(maps.back(), line, error)) return false;
    }
    return true;
}
