#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text_sink.h"

namespace varnelle::flash {

// One file as the bundle header holds it; its bytes are written on their own.
struct BundleAsset {
    std::string urlPath;
    std::string type;      // the Content-Type header's value
    std::size_t size = 0;  // the bytes as served
    bool gzip = false;
    std::string etag;      // quoted
};

// The header is written in three parts, so that each file's bytes go out as
// soon as they are made and only one file is held at a time: the shared
// serving code and the start of the prefix's namespace; then each file's
// data (the bytes as served), path and ETag; then the types, the table and
// the prefix's find and serve functions (BundleOptions tells prefix and
// spa). Each is false when the sink stops.
bool WriteBundleStart(const std::string& prefix, const TextSink& sink);
bool WriteBundleFile(std::size_t index, const BundleAsset& asset, std::string_view data, const TextSink& sink);
bool WriteBundleEnd(const std::string& prefix, bool spa, const std::vector<BundleAsset>& assets,
                    const TextSink& sink);

// The serving code reads a request into a buffer on the stack, which also
// gathers the answer's writes: at least kSmallRequestBuffer bytes, more for
// a long URL path, and never more than kMaxRequestBuffer, which fits one
// write to a W5100 socket buffer.
constexpr std::size_t kSmallRequestBuffer = 128;
constexpr std::size_t kMaxRequestBuffer = 1024;

// The buffer a request for the URL path needs, escaped as a browser may
// send it, with the method, version and NUL.
std::size_t RequestBufferFor(const std::string& urlPath);

// The bytes the bundle puts in an AVR board's flash, to be read there with
// near pointers.
unsigned long AvrFlashBytes(const std::vector<BundleAsset>& assets);

}  // namespace varnelle::flash
