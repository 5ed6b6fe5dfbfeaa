#include "gzip_stream.h"

#include <libdeflate.h>
#include <zlib.h>
#include <zopfli/deflate.h>
#include <zopfli/zopfli.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace varnelle::flash {

namespace {

// ID1 ID2, deflate, no flags, no time, "slowest" compression, unknown system.
constexpr std::string_view kHeader("\x1f\x8b\x08\0\0\0\0\0\x02\xff", 10);
// libdeflate's level 12 takes about half as long again as its level 10 for
// a stream a few bytes in a thousand smaller: worth it only where size is
// all that counts.
int LibdeflateLevel(GzipEffort effort) {
    return effort == GzipEffort::kSmallest ? 12 : 10;
}

void AppendLittleEndian(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xff);
    }
}

}  // namespace

// The header, then libdeflate's deflate data; the buffer keeps room for the
// worst case, so that no copy is made.
bool GzipCompressor::LibdeflateStream(std::string_view bytes, GzipEffort effort, std::string& stream) {
    Libdeflate& compressor = effort == GzipEffort::kSmallest ? smallest_ : strong_;
    if (!compressor) {
        compressor = Libdeflate(libdeflate_alloc_compressor(LibdeflateLevel(effort)), &libdeflate_free_compressor);
        if (!compressor) {
            return false;
        }
    }
    const std::size_t bound = libdeflate_deflate_compress_bound(compressor.get(), bytes.size());
    stream = kHeader;
    stream.resize(kHeader.size() + bound);
    char* const data = stream.data() + kHeader.size();
    const std::size_t size = libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), data, bound);
    stream.resize(kHeader.size() + size);
    return size != 0;
}

// zlib's level 9 deflate data: appended to out when there is one, else
// only counted, so that trying it costs no memory; 0 when zlib fails. Its
// state is set up once and reset for each stream, which makes the same
// bytes.
std::size_t GzipCompressor::ZlibDeflate(std::string_view bytes, std::string* out) {
    if (!zlib_) {
        Zlib zlib(new z_stream{}, [](z_stream_s* z) {
            deflateEnd(z);
            delete z;
        });
        if (deflateInit2(zlib.get(), Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
            return 0;
        }
        zlib_ = std::move(zlib);
    } else if (deflateReset(zlib_.get()) != Z_OK) {
        return 0;
    }
    z_stream& z = *zlib_;
    unsigned char buffer[1 << 16];
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    int result = Z_OK;
    while (result == Z_OK) {
        // avail_in is 32 bits wide; the input may not be.
        const std::size_t piece = std::min<std::size_t>(left, 1u << 30);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
        z.avail_in = static_cast<uInt>(piece);
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = deflate(&z, piece == left ? Z_FINISH : Z_NO_FLUSH);
        next += piece - z.avail_in;
        left -= piece - z.avail_in;
        if (out) {
            out->append(reinterpret_cast<const char*>(buffer), sizeof buffer - z.avail_out);
        }
    }
    return result == Z_STREAM_END ? z.total_out : 0;
}

namespace {

// zopfli's deflate data after the header in stream, when that is smaller.
void UseZopfliWhenSmaller(std::string_view bytes, std::string& stream) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    unsigned char bit = 0;
    unsigned char* data = nullptr;
    std::size_t size = 0;
    ZopfliDeflate(&options, 2, 1, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &bit,
                  &data, &size);
    if (data && kHeader.size() + size < stream.size()) {
        stream = kHeader;
        stream.append(reinterpret_cast<const char*>(data), size);
    }
    std::free(data);
}

}  // namespace

GzipCompressor::GzipCompressor()
    : strong_(nullptr, &libdeflate_free_compressor),
      smallest_(nullptr, &libdeflate_free_compressor),
      zlib_(nullptr, nullptr) {}

GzipCompressor::~GzipCompressor() = default;

bool GzipBytes(std::string_view bytes, GzipEffort effort, std::string& stream) {
    return GzipCompressor().Compress(bytes, effort, stream);
}

bool GzipCompressor::Compress(std::string_view bytes, GzipEffort effort, std::string& stream) {
    if (!LibdeflateStream(bytes, effort, stream)) {
        return false;
    }
    // zlib is counted first and made again only where it wins, mostly on
    // files of a few hundred bytes; each stream is made into the buffer of
    // the last, so the input and one stream are all that is ever held.
    const std::size_t zlibSize = ZlibDeflate(bytes, nullptr);
    if (zlibSize != 0 && kHeader.size() + zlibSize < stream.size()) {
        stream = kHeader;
        if (ZlibDeflate(bytes, &stream) != zlibSize) {
            return false;
        }
    }
    if (effort == GzipEffort::kSmallest) {
        UseZopfliWhenSmaller(bytes, stream);
    }
    AppendLittleEndian(stream, libdeflate_crc32(0, bytes.data(), bytes.size()));
    AppendLittleEndian(stream, static_cast<std::uint32_t>(bytes.size()));
    return true;
}

}  // namespace varnelle::flash
