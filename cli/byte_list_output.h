#pragma once

#include <string_view>

#include "output_file.h"

namespace varnelle::cli {

// Writes the bytes as AppendByteList makes them, a piece at a time, so that
// the text of a large file (five times its size) is never held whole. False
// when writing fails.
bool WriteByteList(OutputFile& output, std::string_view bytes);

}  // namespace varnelle::cli
