#include "block_steps.h"

#ifdef VARNELLE_BLOCK_STEPS

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

#include "block_step_parts.h"
#include "quoted_block.h"

#ifdef _MSC_VER
#define VARNELLE_AVX512_TARGET
#else
#define VARNELLE_AVX512_TARGET \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))
#endif

namespace varnelle::avx512 {

using namespace block_steps;

namespace {

// Where each of 64 bytes comes from when half of 64 bytes and their
// escape characters, laid after them, are woven together: each escape
// character just before its byte.
struct Weave {
    alignas(64) std::uint8_t from[64];
};

constexpr Weave MakeWeave(unsigned half) {
    Weave weave{};
    for (unsigned byte = 0; byte < 32; ++byte) {
        weave.from[2 * byte] = static_cast<std::uint8_t>(64 + 32 * half + byte);
        weave.from[2 * byte + 1] = static_cast<std::uint8_t>(32 * half + byte);
    }
    return weave;
}

constexpr Weave kWeaves[2] = {MakeWeave(0), MakeWeave(1)};

// The places of the bytes themselves among the woven bytes.
constexpr std::uint64_t kBytePlaces = 0xAAAAAAAAAAAAAAAAULL;

struct EscapeBytes {
    __m512i escaped;
    __m512i characters;
    __m512i lineStops;
    __m512i weaves[2];
};

VARNELLE_AVX512_TARGET
__m512i LoadWide(const Lookup& lookup) {
    // The masked form, as GCC warns of the other's unset start value.
    return _mm512_maskz_broadcast_i32x4(0xFFFF, Load(lookup));
}

VARNELLE_AVX512_TARGET
EscapeBytes MakeEscapeBytes(bool doublesPercent) {
    return {LoadWide(doublesPercent ? kEscapedInChar : kEscapedInString), LoadWide(kEscapeCharacters),
            LoadWide(kLineStops), {_mm512_load_si512(kWeaves[0].from), _mm512_load_si512(kWeaves[1].from)}};
}

// The bits of the 64 bytes that the lookup finds.
VARNELLE_AVX512_TARGET
std::uint64_t Found(__m512i bytes, __m512i lookup) {
    return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(lookup, bytes), bytes);
}

// The lowest count bits, for a count up to 64.
VARNELLE_AVX512_TARGET
std::uint64_t LowBits64(std::size_t count) {
    return _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(count));
}

// Half of the bytes and their escape characters woven at to, as far as
// kept says: every byte, and an escape character only where the byte has
// one (elsewhere it is 0). Returns the end of what it wrote, up to 64 bytes
// past to.
VARNELLE_AVX512_TARGET
char* WriteWoven(char* to, __m512i bytes, __m512i escapes, __m512i weave, std::uint64_t kept) {
    const __m512i woven = _mm512_permutex2var_epi8(bytes, weave, escapes);
    kept &= _mm512_test_epi8_mask(woven, woven) | kBytePlaces;
    _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(kept, woven));
    return to + _mm_popcnt_u64(kept);
}

// The first count of 64 bytes written at to, each escaped one after its
// escape character; returns the end of what it wrote, up to 128 bytes
// past to.
VARNELLE_AVX512_TARGET
char* SpreadBlock(char* to, __m512i bytes, std::size_t count, const EscapeBytes& kinds) {
    const __m512i escapes =
        _mm512_maskz_shuffle_epi8(Found(bytes, kinds.escaped), kinds.characters, bytes);
    const std::size_t lowCount = count < 32 ? count : 32;
    to = WriteWoven(to, bytes, escapes, kinds.weaves[0], LowBits64(2 * lowCount));
    return WriteWoven(to, bytes, escapes, kinds.weaves[1], LowBits64(2 * (count - lowCount)));
}

// The 64 bytes at in, those past the left ones read as NUL.
VARNELLE_AVX512_TARGET
__m512i LoadBlock(const char* in, std::size_t left) {
    return left >= 64 ? _mm512_loadu_si512(in) : _mm512_maskz_loadu_epi8(LowBits64(left), in);
}

// A line of kShortLine bytes or more escaped at to, a block at a time, up
// to its first stop byte; nullptr when it is maxLine bytes long or longer
// or has no stop before the end, else the end of what it wrote, with in at
// its stop byte. Near the end the bytes past it read as NUL, a stop.
VARNELLE_AVX512_TARGET
char* EscapeLongLine(char* to, const char*& in, const char* end, std::size_t maxLine, const EscapeBytes& kinds) {
    const char* const lineStart = in;
    for (;;) {
        const __m512i bytes = LoadBlock(in, static_cast<std::size_t>(end - in));
        const std::uint64_t stops = Found(bytes, kinds.lineStops);
        const std::size_t length = stops != 0 ? LowestSetBit(stops) : 64;
        to = SpreadBlock(to, bytes, length, kinds);
        in += length;
        if (static_cast<std::size_t>(in - lineStart) >= maxLine) {
            return nullptr;
        }
        if (length < 64) {
            return in != end ? to : nullptr;
        }
    }
}

// The stops of count blocks from base on; past end every byte is one.
VARNELLE_AVX512_TARGET
void MarkStops(std::uint64_t* stops, const char* base, const char* end, std::size_t count,
               const EscapeBytes& kinds) {
    const auto size = static_cast<std::size_t>(end - base);
    for (std::size_t block = 0; block < count; ++block) {
        const std::size_t start = 64 * block;
        stops[block] = start < size ? Found(LoadBlock(base + start, size - start), kinds.lineStops)
                                    : ~std::uint64_t{0};
    }
}

// A line of fewer than kShortLine bytes escaped at to; returns the end of
// what it wrote. Most lines of a page fit in one block.
VARNELLE_AVX512_TARGET
char* EscapeShortLine(char* to, const char* in, const char* end, std::size_t length, const EscapeBytes& kinds) {
    const auto left = static_cast<std::size_t>(end - in);
    const __m512i first = LoadBlock(in, left);
    if (length <= 64) {
        return SpreadBlock(to, first, length, kinds);
    }
    to = SpreadBlock(to, first, 64, kinds);
    return SpreadBlock(to, LoadBlock(in + 64, left - 64), length - 64, kinds);
}

// One line escaped at to, from in on to its stop byte, which the map of
// stops put length bytes on (kShortLine for as far or farther); nullptr
// when the line is not whole, else the end of what it wrote, with in at
// the start of the next line.
VARNELLE_AVX512_TARGET
char* EscapeLine(char* to, const char*& in, const char* end, std::size_t length, std::size_t maxLine,
                 const EscapeBytes& kinds) {
    const char* stop = in + length;
    char* escapedEnd = nullptr;
    if (length < kShortLine) {
        if (stop != end) {
            escapedEnd = EscapeShortLine(to, in, end, length, kinds);
        }
    } else {
        stop = in;
        escapedEnd = EscapeLongLine(to, stop, end, maxLine, kinds);
    }
    const char* const next = escapedEnd ? PastLineEnd(stop, end) : nullptr;
    if (!next) {
        return nullptr;
    }
    in = next;
    return escapedEnd;
}

// Decodes as much of a block of 64 bytes of quoted text as is plain text
// and whole escape pairs in one step (see ReadQuotedBlock): writes it
// without the first byte of each pair at to, and returns how many bytes of
// in it took.
VARNELLE_AVX512_TARGET
unsigned DecodeBlock(char*& to, const char* in, bool doublesPercent) {
    const __m512i bytes = _mm512_loadu_si512(in);
    const QuotedBlock<std::uint64_t> block = ReadQuotedBlock<std::uint64_t>(
        _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\\')),
        doublesPercent ? _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('%')) : 0,
        _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('"')), _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')),
        64);
    _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(~block.dropped, bytes));
    to += _mm_popcnt_u64(~block.dropped);
    return block.taken;
}

}  // namespace

VARNELLE_AVX512_TARGET
std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame) {
    const EscapeBytes kinds = MakeEscapeBytes(frame.doublesPercent);
    const char* in = text.data();
    const char* const end = in + text.size();
    char* to = out;
    std::uint64_t stops[kLongestSpan + 2];
    // A loop of its own for the lines of each span, which the compiler
    // keeps tighter than one loop over all lines.
    for (std::size_t spanBlocks = kFirstSpan; in != end; spanBlocks = std::min(2 * spanBlocks, kLongestSpan)) {
        const char* const base = in;
        MarkStops(stops, base, end, spanBlocks + 2, kinds);
        const char* const spanEnd = base + std::min(64 * spanBlocks, static_cast<std::size_t>(end - base));
        while (in < spanEnd) {
            if (static_cast<std::size_t>(outEnd - to) < WholeLineRoom(maxLine)) {
                out = to;
                return static_cast<std::size_t>(in - text.data());
            }
            std::memcpy(to, frame.prefix, sizeof frame.prefix);
            const char* next = in;
            const std::size_t length = ShortLineLength(stops, static_cast<std::size_t>(in - base));
            char* const escapedEnd = EscapeLine(to + frame.prefixSize, next, end, length, maxLine, kinds);
            if (!escapedEnd) {
                out = to;
                return static_cast<std::size_t>(in - text.data());
            }
            std::memcpy(escapedEnd, frame.suffix, sizeof frame.suffix);
            to = escapedEnd + frame.suffixSize;
            in = next;
        }
    }
    out = to;
    return text.size();
}

VARNELLE_AVX512_TARGET
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines) {
    return DecodeStatementLines<64, DecodeBlock>(out, outEnd, text, longestLine, frames, lines);
}

}  // namespace varnelle::avx512

#endif
