#include "gzip_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace varnelle::flash {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with a gzip header and trailer
constexpr int kMostMemory = 9;
constexpr int kUnknownSystem = 255;       // written in place of the system the stream was made on

struct StreamEnd {
    void operator()(z_stream* z) const {
        deflateEnd(z);
        delete z;
    }
};
// On the heap, as zlib's state points back at its z_stream: a stream is
// passed on by its pointer, never copied as a struct.
using Stream = std::unique_ptr<z_stream, StreamEnd>;

Stream NewStream() {
    Stream z(new z_stream{});
    if (deflateInit2(z.get(), Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMostMemory,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        z.release();  // nothing to end
        return nullptr;
    }
    static gz_header header{};  // no name, no time; zlib keeps a pointer to it
    header.os = kUnknownSystem;
    deflateSetHeader(z.get(), &header);
    return z;
}

Stream CopyOf(z_stream& source) {
    Stream z(new z_stream{});
    if (deflateCopy(z.get(), &source) != Z_OK) {
        z.release();
        return nullptr;
    }
    return z;
}

// Deflates the bytes with the flush asked for, appending what comes out.
bool Run(z_stream& z, const char* bytes, std::size_t size, int flush, std::string& out) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    z.avail_in = static_cast<uInt>(size);
    unsigned char buffer[1 << 14];
    for (;;) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        const int result = deflate(&z, flush);
        out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - z.avail_out);
        // Z_BUF_ERROR here only says that the call before had nothing left to do.
        const bool inputTaken = z.avail_in == 0 && (result == Z_BUF_ERROR || z.avail_out != 0);
        if (result == Z_STREAM_END || (flush != Z_FINISH && inputTaken)) {
            return true;
        }
        if (result != Z_OK) {
            return false;
        }
    }
}

// The bits the stream would have written had its open block ended here.
unsigned long long BitsWithBlockEnded(z_stream& z) {
    const Stream probe = CopyOf(z);
    std::string ignored;
    if (!probe || !Run(*probe, nullptr, 0, Z_BLOCK, ignored)) {
        return ~0ull;
    }
    unsigned pendingBytes = 0;
    int pendingBits = 0;
    deflatePending(probe.get(), &pendingBytes, &pendingBits);
    return (static_cast<unsigned long long>(probe->total_out) + pendingBytes) * 8 + pendingBits;
}

// zlib ends a block only when its buffer of symbols is full, which suits
// text; where the statistics change sooner, an earlier end pays. So after
// each piece of input the stream goes on two ways, with the open block
// ended before the piece and without, and the one that has written fewer
// bits with its block ended after the piece is kept.
bool GzipInPieces(std::string_view bytes, std::size_t piece, std::string& stream) {
    stream.clear();
    Stream current = NewStream();
    if (!current) {
        return false;
    }
    std::size_t at = std::min(piece, bytes.size());
    if (!Run(*current, bytes.data(), at, Z_NO_FLUSH, stream)) {
        return false;
    }
    while (at < bytes.size()) {
        const std::size_t size = std::min(piece, bytes.size() - at);
        Stream split = CopyOf(*current);
        std::string splitOut;
        std::string joinedOut;
        if (!split || !Run(*split, nullptr, 0, Z_BLOCK, splitOut) ||
            !Run(*split, bytes.data() + at, size, Z_NO_FLUSH, splitOut) ||
            !Run(*current, bytes.data() + at, size, Z_NO_FLUSH, joinedOut)) {
            return false;
        }
        if (BitsWithBlockEnded(*split) < BitsWithBlockEnded(*current)) {
            current = std::move(split);
            stream += splitOut;
        } else {
            stream += joinedOut;
        }
        at += size;
    }
    return Run(*current, nullptr, 0, Z_FINISH, stream);
}

}  // namespace

// Pieces of 8 KB and of 16 KB each find ends the other misses; the smaller
// stream of the two was no larger than gzip -9 makes on the pages, scripts,
// fonts and images tried, at about four times the time of one deflate.
bool GzipBytes(std::string_view bytes, std::string& stream) {
    std::string larger;
    if (!GzipInPieces(bytes, 8192, stream) || !GzipInPieces(bytes, 16384, larger)) {
        return false;
    }
    if (larger.size() < stream.size()) {
        stream.swap(larger);
    }
    return true;
}

}  // namespace varnelle::flash
