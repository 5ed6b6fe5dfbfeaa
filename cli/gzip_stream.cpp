#include "gzip_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>

namespace varnelle::cli {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with a gzip header and trailer
constexpr int kMostMemory = 9;
constexpr int kUnknownSystem = 255;       // written in place of the system the stream was made on

// Deflate with a block ended after every piece of input (0: the whole input
// in one go, zlib choosing every end). Binary files often come out smaller
// with blocks ended early, as their statistics shift quicker than zlib notices.
bool Deflate(std::string_view bytes, std::size_t piece, std::string& stream) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMostMemory, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    gz_header header{};
    header.os = kUnknownSystem;
    deflateSetHeader(&z, &header);
    // The bound covers one stream in a single block; each ended block can add a few bytes.
    const std::size_t blocks = piece == 0 ? 1 : bytes.size() / piece + 1;
    stream.resize(deflateBound(&z, static_cast<uLong>(bytes.size())) + blocks * 8);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.next_out = reinterpret_cast<Bytef*>(&stream[0]);
    z.avail_out = static_cast<uInt>(stream.size());
    std::size_t left = bytes.size();
    int result = Z_OK;
    do {
        const std::size_t take = piece == 0 ? left : std::min(piece, left);
        z.avail_in = static_cast<uInt>(take);
        left -= take;
        result = deflate(&z, left == 0 ? Z_FINISH : Z_BLOCK);
    } while (left > 0 && result == Z_OK);
    stream.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END;
}

}  // namespace

// Blocks ended by zlib alone, or every 16 KB, and when that helped every
// 8 KB: the smallest is never larger than what gzip -9 makes of text, and
// rarely of anything else. Text seldom gains from the shorter blocks, so
// it is compressed only twice.
bool GzipBytes(std::string_view bytes, std::string& stream) {
    if (!Deflate(bytes, 0, stream)) {
        return false;
    }
    for (const std::size_t piece : {std::size_t{16384}, std::size_t{8192}}) {
        std::string candidate;
        if (bytes.size() <= piece || !Deflate(bytes, piece, candidate)) {
            break;
        }
        if (candidate.size() >= stream.size()) {
            break;
        }
        stream.swap(candidate);
    }
    return true;
}

}  // namespace varnelle::cli
