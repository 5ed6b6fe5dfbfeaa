// Icon files: each image a device-independent bitmap with its AND mask.
#pragma once

#include <vector>

#include "byte_writer.h"
#include "pixel_map.h"

struct IconImage {
    const PixelMap* picture = nullptr;
    int bitsPerPixel = 4;  // 4 draws the picture as it is; 8 and 24 shade it
};

// An .ico file holding the images in the given order.
Bytes IconFile(const std::vector<IconImage>& images);
