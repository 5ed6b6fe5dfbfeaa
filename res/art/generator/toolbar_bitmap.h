// The toolbar's bitmap file: the button pictures side by side.
#pragma once

#include <vector>

#include "byte_writer.h"
#include "pixel_map.h"

// An uncompressed 4-bit bitmap file with the standard 16-colour palette.
// All pictures must have the same height and no transparent pixels.
Bytes ToolbarBitmapFile(const std::vector<PixelMap>& pictures);
