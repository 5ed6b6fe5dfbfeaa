// Turns the text pictures of res/art into the toolbar bitmap and the two
// icon files of res. Usage: art_generator <art folder> <output folder>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "icon_file.h"
#include "pixel_map.h"
#include "toolbar_bitmap.h"

namespace {

// The expected pixel dimensions of one picture.
struct Size {
    int width;
    int height;
};

// Reads every picture of one art file into maps and requires their count and sizes to match sizes,
// in order; the toolbar, for instance, must hold exactly eight pictures of 16 by 15. Errors are
// reported on stderr and give false.
bool ReadSized(const std::string& path, const std::vector<Size>& sizes, std::vector<PixelMap>& maps) {
    std::string error;
    if (!ReadPixelMaps(path, maps, error)) {
        std::fprintf(stderr, "art_generator: %s\n", error.c_str());
        return false;
    }
    bool fits = maps.size() == sizes.size();
    for (size_t i = 0; fits && i < maps.size(); ++i)
        fits = maps[i].width == sizes[i].width && maps[i].height == sizes[i].height;
    if (!fits) std::fprintf(stderr, "art_generator: %s: pictures of the wrong number or size\n", path.c_str());
    return fits;
}

// The toolbar bitmap carries no mask, so a transparent pixel in a button would have nothing to be
// drawn as.
bool HasTransparency(const std::vector<PixelMap>& maps) {
    for (const PixelMap& map : maps)
        for (int pixel : map.pixels)
            if (pixel == kTransparent) return true;
    return false;
}

bool Write(const std::string& path, const Bytes& bytes) {
    // A file that cannot be opened also leaves the stream failed, so the single check after
    // writing covers both cases.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    std::fprintf(stderr, "art_generator: %s: cannot be written\n", path.c_str());
    return false;
}

// Each picture at every colour depth, deepest last.
std::vector<IconImage> AtDepths(const std::vector<PixelMap>& pictures, const std::vector<int>& depths) {
    // The images point into pictures, which must outlive them; in main the vectors live through
    // the IconFile call. For example, three application pictures at depths 4, 8 and 24 give nine
    // images, with the three 4-bit ones first.
    std::vector<IconImage> images;
    for (int bits : depths)
        for (const PixelMap& picture : pictures) images.push_back({&picture, bits});
    return images;
}

}  // namespace

// Exit status 2 means a usage error, 1 a failed read, check or write, and 0 success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_generator <art folder> <output folder>\n");
        return 2;
    }
    std::string art = std::string(argv[1]) + "/";
    std::string output = std::string(argv[2]) + "/";

    const Size button = {16, 15};
    std::vector<PixelMap> buttons, application, document;
    if (!ReadSized(art + "toolbar.txt", std::vector<Size>(8, button), buttons) ||
        !ReadSized(art + "varnelle_icon.txt", {{48, 48}, {32, 32}, {16, 16}}, application) ||
        !ReadSized(art + "document_icon.txt", {{32, 32}, {16, 16}}, document))
        return 1;
    if (HasTransparency(buttons)) {
        std::fprintf(stderr, "art_generator: the toolbar pictures cannot be transparent\n");
        return 1;
    }
    // The && chain stops at the first failed write, so the later files are then not written.
    bool written = Write(output + "toolbar.bmp", ToolbarBitmapFile(buttons)) &&
                   Write(output + "varnelle.ico", IconFile(AtDepths(application, {4, 8, 24}))) &&
                   Write(output + "document.ico", IconFile(AtDepths(document, {4})));
    return written ? 0 : 1;
}
