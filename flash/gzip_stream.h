#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct libdeflate_compressor;
struct z_stream_s;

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

// The same for one stream after another: what the libraries set up for the
// first is kept for the next, which spares its memory being taken and
// cleared again. One for each thread.
class GzipCompressor {
public:
    GzipCompressor();
    ~GzipCompressor();
    GzipCompressor(GzipCompressor&&) = default;
    GzipCompressor& operator=(GzipCompressor&&) = default;

    bool Compress(std::string_view bytes, GzipEffort effort, std::string& stream);

private:
    using Libdeflate = std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)>;
    using Zlib = std::unique_ptr<z_stream_s, void (*)(z_stream_s*)>;

    bool LibdeflateStream(std::string_view bytes, GzipEffort effort, std::string& stream);
    std::size_t ZlibDeflate(std::string_view bytes, std::string* out);

    Libdeflate strong_;
    Libdeflate smallest_;
    Zlib zlib_;
};

}  // namespace varnelle::flash
