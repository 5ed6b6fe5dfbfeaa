#pragma once

#include <string>
#include <string_view>

namespace varnelle::flash {

// How hard a gzip stream is worked on.
enum class GzipEffort {
    kStrong,    // libdeflate at level 10: as quick as a build wants
    kSmallest,  // libdeflate at its highest level and zopfli as well, many times slower: for release builds
};

// The bytes as a gzip stream with no file name or time in its header, so
// that the same bytes give the same stream on every system. Its deflate
// data is the smallest of libdeflate's (at level 10, or for kSmallest its
// highest), zlib's at level 9 (what gzip -9 makes, so the stream is never
// larger than that) and, for kSmallest, zopfli's. False only when a
// library fails.
bool GzipBytes(std::string_view bytes, GzipEffort effort, std::string& stream);

}  // namespace varnelle::flash
