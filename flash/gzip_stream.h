#pragma once

#include <string>
#include <string_view>

namespace varnelle::flash {

// The bytes as a gzip stream, as small as zlib's deflate makes it: level 9,
// the full window, no file name or time in the header, so the same bytes
// give the same stream on every system. False only when zlib fails.
bool GzipBytes(std::string_view bytes, std::string& stream);

}  // namespace varnelle::flash
