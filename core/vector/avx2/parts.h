#pragma once

// What converting and decoding share: byte tables for the shuffles, the
// statement frames compared in blocks, the step taken where a block of
// quoted text stops, and a span of text read a block of 64 bytes at a time
// into something each line is then copied from, in a fixed number of moves
// for a short line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <immintrin.h>

#include "../vector_steps.h"

// The steps of a loop are built into it, so that nothing between them
// waits on a call.
#ifdef _MSC_VER
#define VARNELLE_INLINE_LOOP __forceinline
#else
#define VARNELLE_INLINE_LOOP inline __attribute__((always_inline))
#endif

namespace varnelle::vector::avx2 {

// A nibble-table lookup with a byte shuffle: a table that finds a few
// bytes whose low four bits all differ: each at the place of its low bits, every other place a byte
// whose low bits are not its place, so that only the bytes looked for
// meet themselves. A byte with its top bit set meets the 0 that the
// shuffle gives it.
struct Lookup {
    alignas(16) std::uint8_t at[16];
};

constexpr Lookup MakeLookup(std::string_view found, std::string_view written) {
    Lookup lookup{};
    for (unsigned place = 0; place < 16; ++place) {
        lookup.at[place] = static_cast<std::uint8_t>(place + 1);
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        lookup.at[found[i] & 0x0F] = static_cast<std::uint8_t>(written[i]);
    }
    return lookup;
}

constexpr Lookup MakeLookup(std::string_view found) {
    return MakeLookup(found, found);
}

constexpr Lookup kEscapedInString = MakeLookup("\\\"");
constexpr Lookup kEscapedInChar = MakeLookup("\\\"%");
// The escape character of a backslash and a percent sign is itself; a quote's is a backslash.
constexpr Lookup kEscapeCharacters = MakeLookup("\\\"%", "\\\\%");
// The bytes that stop a line: LF, CR and NUL.
constexpr Lookup kLineStops = MakeLookup(std::string_view("\n\r\0", 3));

// Compress shuffles: for each set of dropped bytes among eight, which
// input byte goes to each output place (0x80 for none), and how many are
// kept.
struct alignas(16) Gather {
    std::array<std::uint8_t, 16> from;
    std::uint8_t size;
};

constexpr std::array<Gather, 256> MakeGathers() {
    std::array<Gather, 256> gathers{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        Gather& gather = gathers[mask];
        for (auto& place : gather.from) {
            place = 0x80;
        }
        unsigned place = 0;
        for (unsigned byte = 0; byte < 8; ++byte) {
            if (!(mask & (1U << byte))) {
                gather.from[place++] = static_cast<std::uint8_t>(byte);
            }
        }
        gather.size = static_cast<std::uint8_t>(place);
    }
    return gathers;
}

inline constexpr std::array<Gather, 256> kGathers = MakeGathers();

// Expand shuffles: for each set of escaped bytes among eight (bit i for
// byte i), which byte goes to each of sixteen output places (0x80 for none), and the output
// size. An escaped byte i is written twice: first its escape character,
// kept at i + 8, then itself.
struct Spreads {
    alignas(16) std::uint8_t from[256][16];
    std::uint8_t size[256];
};

constexpr Spreads MakeSpreads() {
    Spreads spreads{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned place = 0;
        for (unsigned byte = 0; byte < 8; ++byte) {
            if (mask & (1U << byte)) {
                spreads.from[mask][place++] = static_cast<std::uint8_t>(byte + 8);
            }
            spreads.from[mask][place++] = static_cast<std::uint8_t>(byte);
        }
        spreads.size[mask] = static_cast<std::uint8_t>(place);
        for (; place < 16; ++place) {
            spreads.from[mask][place] = 0x80;
        }
    }
    return spreads;
}

inline constexpr Spreads kSpreads = MakeSpreads();

inline __m128i Load(const Lookup& lookup) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lookup.at));
}

constexpr std::uint32_t LowBits(std::size_t count) {
    return count >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1;
}

// A frame's prefix and tail, padded so that each is compared in blocks;
// bits tell which places count.
struct FrameBlocks {
    __m128i prefix;
    unsigned prefixBits;
    __m128i tail[2];
    std::uint32_t tailBits;
    std::size_t prefixSize;
    std::size_t tailSize;
    bool doublesPercent;
};

inline FrameBlocks MakeFrameBlocks(const StatementFrame& frame) {
    alignas(16) char prefix[16] = {};
    alignas(16) char tail[32] = {};
    std::memcpy(prefix, frame.prefix.data(), frame.prefix.size());
    std::memcpy(tail, frame.tail.data(), frame.tail.size());
    FrameBlocks blocks;
    blocks.prefix = _mm_load_si128(reinterpret_cast<const __m128i*>(prefix));
    blocks.prefixBits = LowBits(frame.prefix.size());
    blocks.tail[0] = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
    blocks.tail[1] = _mm_load_si128(reinterpret_cast<const __m128i*>(tail + 16));
    blocks.tailBits = LowBits(frame.tail.size());
    blocks.prefixSize = frame.prefix.size();
    blocks.tailSize = frame.tail.size();
    blocks.doublesPercent = frame.doublesPercent;
    return blocks;
}

// The places of the sixteen bytes at in that equal those of block.
inline unsigned SamePlaces(const char* in, __m128i block) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), block)));
}

// The frame whose prefix is at in, which has 16 bytes to read; nullptr for none.
inline const FrameBlocks* FrameAt(const char* in, const FrameBlocks (&frames)[2]) {
    for (const FrameBlocks& frame : frames) {
        if ((SamePlaces(in, frame.prefix) & frame.prefixBits) == frame.prefixBits) {
            return &frame;
        }
    }
    return nullptr;
}

// Whether the frame's tail is at in, which has 32 bytes to read.
inline bool AtTail(const char* in, const FrameBlocks& frame) {
    const std::uint32_t same = SamePlaces(in, frame.tail[0]) | SamePlaces(in + 16, frame.tail[1]) << 16;
    return (same & frame.tailBits) == frame.tailBits;
}

// The spans grow from this many blocks of 64 bytes, as a page of other
// lines (ending in NUL, or too long) stops at its first line.
constexpr std::size_t kFirstSpan = 4;
// Lines shorter than this are copied in a fixed number of moves.
constexpr std::size_t kShortLine = 128;

constexpr std::uint16_t Pair(char first, char second) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(first) | static_cast<unsigned char>(second) << 8);
}

enum class QuotedStop { kGoesOn, kLineEnded, kNotPlain };

// Where the next line starts when a statement line's text ends at in,
// which has 32 bytes to read: past the frame's tail and the LF or CR LF
// after it; nullptr for anything else.
inline const char* PastStatementEnd(const char* in, const FrameBlocks& frame) {
    if (!AtTail(in, frame)) {
        return nullptr;
    }
    const char* const lineEnd = in + frame.tailSize;
    if (lineEnd[0] == '\n') {
        return lineEnd + 1;
    }
    return lineEnd[0] == '\r' && lineEnd[1] == '\n' ? lineEnd + 2 : nullptr;
}

// The step where a vector step stopped in the quoted text of a statement
// line, at a backslash, percent sign, quote or LF, with 32 bytes to read
// at in: a whole escape pair, decoded at to, after which the text goes on;
// or the end of the text, the \n escape if any, then the frame's tail and
// line end, with in past them. Anything else is not a plain statement.
inline QuotedStop TakeQuotedStop(char*& to, const char*& in, const char* end, const char* lineStart,
                                 std::size_t longestLine, const FrameBlocks& frame) {
    const std::uint16_t pair = Pair(in[0], in[1]);
    if (pair == Pair('\\', '\\') || pair == Pair('\\', '"') || (frame.doublesPercent && pair == Pair('%', '%'))) {
        *to++ = in[1];
        in += 2;
        return QuotedStop::kGoesOn;
    }
    if (pair == Pair('\\', 'n')) {
        *to++ = '\n';
        in += 2;
    }
    const char* const next = end - in >= 32 ? PastStatementEnd(in, frame) : nullptr;
    if (!next || static_cast<std::size_t>(in + frame.tailSize - lineStart) > longestLine) {
        return QuotedStop::kNotPlain;
    }
    in = next;
    return QuotedStop::kLineEnded;
}

// A step that decodes as much of a block of quoted text as is plain text
// and whole escape pairs (see ReadQuotedBlock): writes it at to without
// the first byte of each pair, moves to past it and returns how many bytes
// of in it took.
using BlockDecoder = unsigned (*)(char*& to, const char* in, bool doublesPercent);

// The quoted text of one statement line at in, from its opening quote on,
// decoded at to a block of kBlock bytes at a time; nullptr when it is not
// plain, else the end of what it wrote, with in past the line's LF.
template <std::size_t kBlock, BlockDecoder kDecodeBlock>
VARNELLE_INLINE_LOOP char* DecodeQuotedText(char* to, const char*& in, const char* end, const char* lineStart,
                                            std::size_t longestLine, const FrameBlocks& frame) {
    for (;;) {
        // A block, then the 32 bytes that the step after it reads.
        if (static_cast<std::size_t>(end - in) < kBlock + 32 ||
            static_cast<std::size_t>(in - lineStart) > longestLine) {
            return nullptr;
        }
        const unsigned taken = kDecodeBlock(to, in, frame.doublesPercent);
        in += taken;
        if (taken == kBlock) {
            continue;
        }
        switch (TakeQuotedStop(to, in, end, lineStart, longestLine, frame)) {
        case QuotedStop::kGoesOn:
            break;
        case QuotedStop::kLineEnded:
            return to;
        case QuotedStop::kNotPlain:
            return nullptr;
        }
    }
}

// The statement line at in, which has 16 bytes to read, decoded at to as
// DecodeStatements says, its quoted text as DecodeQuotedText;
// false, with to and in as they were, when it is no such line.
template <std::size_t kBlock, BlockDecoder kDecodeBlock>
VARNELLE_INLINE_LOOP bool DecodeStatementLine(char*& to, const char*& in, const char* end, std::size_t longestLine,
                                              const FrameBlocks (&frames)[2]) {
    const FrameBlocks* frame = FrameAt(in, frames);
    if (!frame) {
        return false;
    }
    const char* textIn = in + frame->prefixSize;
    char* const textEnd = DecodeQuotedText<kBlock, kDecodeBlock>(to, textIn, end, in, longestLine, *frame);
    if (!textEnd) {
        return false;
    }
    to = textEnd;
    in = textIn;
    return true;
}

VARNELLE_INLINE_LOOP
__m256i Load32(const char* in) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
}

// The bits of the 64 bytes low and high that equal the byte in each place of same.
VARNELLE_INLINE_LOOP
std::uint64_t Places(__m256i low, __m256i high, __m256i same) {
    const auto lowPlaces = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, same)));
    const auto highPlaces = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, same)));
    return lowPlaces | std::uint64_t{highPlaces} << 32;
}

// Where the block of 64 bytes at in is read from: in itself, moved past
// the block; or, with fewer bytes left before end, padded, which then
// holds them and NULs after them.
VARNELLE_INLINE_LOOP
const char* BlockBytes(const char*& in, const char* end, char (&padded)[64]) {
    const auto left = static_cast<std::size_t>(end - in);
    if (left >= 64) {
        const char* const bytes = in;
        in += 64;
        return bytes;
    }
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, in, left);
    return padded;
}

// Copies a line, size bytes, from from to to: always four moves of 32, so
// that every short line takes the same steps; more only for a longer one.
VARNELLE_INLINE_LOOP
void CopyLine(char* to, const char* from, std::size_t size) {
    for (std::size_t at = 0; at < kShortLine; at += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), Load32(from + at));
    }
    for (std::size_t at = kShortLine; at < size; at += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), Load32(from + at));
    }
}

// Lists an entry for each bit set in bits, lowest first, made by
// entryAt(place) from the bit's place; returns the end of the list. The
// first kAtOnce are written whether or not the bits are there, so that no
// step waits on how many are; more take a step each.
template <std::size_t kAtOnce, typename Entry, typename EntryAt>
VARNELLE_INLINE_LOOP Entry* ListBits(Entry* list, std::uint64_t bits, EntryAt entryAt) {
    const auto count = static_cast<std::size_t>(_mm_popcnt_u64(bits));
    for (std::size_t i = 0; i < kAtOnce; ++i, bits = _blsr_u64(bits)) {
        list[i] = entryAt(static_cast<std::uint32_t>(_tzcnt_u64(bits)));
    }
    for (Entry* more = list + kAtOnce; count > kAtOnce && bits != 0; ++more, bits = _blsr_u64(bits)) {
        *more = entryAt(static_cast<std::uint32_t>(_tzcnt_u64(bits)));
    }
    return list + count;
}

// What taking a span's lines left: where the output goes on, how many
// bytes of the span's text the lines took, and whether a line stopped it.
struct SpanLines {
    char* to;
    std::size_t taken;
    bool stopped;
};

}  // namespace varnelle::vector::avx2
