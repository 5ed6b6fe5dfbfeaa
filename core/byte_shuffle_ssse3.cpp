#include "block_steps.h"

#ifdef VARNELLE_BLOCK_STEPS

#include <array>
#include <cstdint>
#include <cstring>

#include <tmmintrin.h>

#include "block_step_parts.h"
#include "quoted_block.h"

#ifdef _MSC_VER
#define VARNELLE_SSSE3_TARGET
#else
#define VARNELLE_SSSE3_TARGET __attribute__((target("ssse3")))
#endif

namespace varnelle::ssse3 {

using namespace block_steps;

namespace {

// Eight entry bytes, the low half of source, spread over up to sixteen,
// each escaped one after its escape character from the high half.
VARNELLE_SSSE3_TARGET
char* SpreadHalf(char* to, __m128i source, unsigned mask) {
    const __m128i written =
        _mm_shuffle_epi8(source, _mm_load_si128(reinterpret_cast<const __m128i*>(kSpreads.from[mask])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), written);
    return to + kSpreads.size[mask];
}

// Sixteen entry bytes spread, as two halves; escaped bytes are bits of mask.
VARNELLE_SSSE3_TARGET
char* SpreadBlock(char* to, __m128i bytes, __m128i escapes, unsigned mask) {
    to = SpreadHalf(to, _mm_unpacklo_epi64(bytes, escapes), mask & 0xFF);
    return SpreadHalf(to, _mm_unpackhi_epi64(bytes, escapes), mask >> 8);
}

// Shuffles that move the low eight bytes down by 0 to 7 places, zeros coming in.
constexpr std::array<std::array<std::uint8_t, 16>, 8> MakeShiftsDown() {
    std::array<std::array<std::uint8_t, 16>, 8> shifts{};
    for (unsigned by = 0; by < 8; ++by) {
        for (unsigned place = 0; place < 16; ++place) {
            shifts[by][place] = place + by < 8 ? static_cast<std::uint8_t>(place + by) : 0x80;
        }
    }
    return shifts;
}

constexpr std::array<std::array<std::uint8_t, 16>, 8> kShiftsDown = MakeShiftsDown();

// The bits of the bytes that the lookup finds.
VARNELLE_SSSE3_TARGET
unsigned Found(__m128i bytes, __m128i lookup) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_shuffle_epi8(lookup, bytes), bytes)));
}

struct EscapeBytes {
    explicit EscapeBytes(bool doublesPercent)
        : escaped(Load(doublesPercent ? kEscapedInChar : kEscapedInString)), characters(Load(kEscapeCharacters)) {}

    __m128i escaped;
    __m128i characters;
};

// The bits of the bytes to escape, and each byte's escape character in escapes.
VARNELLE_SSSE3_TARGET
unsigned Escaped(__m128i bytes, const EscapeBytes& kinds, __m128i& escapes) {
    escapes = _mm_shuffle_epi8(kinds.characters, bytes);
    return Found(bytes, kinds.escaped);
}

}  // namespace

VARNELLE_SSSE3_TARGET
std::size_t EscapeInBlocks(char*& out, std::string_view entry, bool doublesPercent) {
    const EscapeBytes kinds(doublesPercent);
    const char* in = entry.data();
    const char* const end = in + entry.size();
    char* to = out;
    __m128i escapes;
    for (; end - in >= 16; in += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const unsigned mask = Escaped(bytes, kinds, escapes);
        to = SpreadBlock(to, bytes, escapes, mask);
    }
    if (end - in >= 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
        const unsigned mask = Escaped(bytes, kinds, escapes) & 0xFF;
        to = SpreadHalf(to, _mm_unpacklo_epi64(bytes, escapes), mask);
        in += 8;
    }
    // The last few bytes: the entry's last eight moved down past those
    // already written; the zeros that come in are written once each and
    // taken back.
    if (in != end && entry.size() >= 8) {
        const auto rest = static_cast<unsigned>(end - in);
        const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(end - 8));
        const __m128i bytes = _mm_shuffle_epi8(
            last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShiftsDown[8 - rest].data())));
        const unsigned mask = Escaped(bytes, kinds, escapes) & ((1U << rest) - 1);
        to = SpreadHalf(to, _mm_unpacklo_epi64(bytes, escapes), mask) - (8 - rest);
        in = end;
    }
    out = to;
    return static_cast<std::size_t>(in - entry.data());
}

namespace {

// Sixteen bytes from in; near the end from a copy padded with NUL bytes,
// which stop a line as an unfinished one.
VARNELLE_SSSE3_TARGET
__m128i LoadBlock(const char* in, const char* end) {
    if (end - in >= 16) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    }
    char padded[16] = {};
    std::memcpy(padded, in, static_cast<std::size_t>(end - in));
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(padded));
}

// One line's entry escaped at to, up to its first stop byte; nullptr when
// it is maxLine bytes long or longer or has no stop before the end, else
// the end of what it wrote, with in at its stop byte.
VARNELLE_SSSE3_TARGET
char* EscapeToLineEnd(char* to, const char*& in, const char* end, std::size_t maxLine, const EscapeBytes& kinds) {
    const char* const lineStart = in;
    const __m128i lineStops = Load(kLineStops);
    for (;;) {
        const __m128i bytes = LoadBlock(in, end);
        __m128i escapes;
        const unsigned mask = Escaped(bytes, kinds, escapes);
        const unsigned stops = Found(bytes, lineStops);
        if (stops == 0) {
            to = SpreadBlock(to, bytes, escapes, mask);
            in += 16;
            if (static_cast<std::size_t>(in - lineStart) >= maxLine) {
                return nullptr;
            }
            continue;
        }
        // The bytes after the stop are written once each and taken back.
        const unsigned length = LowestSetBit(stops);
        to = SpreadBlock(to, bytes, escapes, mask & ((1U << length) - 1)) - (16 - length);
        in += length;
        if (in >= end || static_cast<std::size_t>(in - lineStart) >= maxLine) {
            return nullptr;
        }
        return to;
    }
}

// The places of the sixteen bytes that equal byte.
VARNELLE_SSSE3_TARGET
unsigned Places(__m128i bytes, char byte) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
}

// Decodes as much of a block of sixteen bytes of quoted text as is plain
// text and whole escape pairs in one step (see ReadQuotedBlock): writes it
// without the first byte of each pair at to, and returns how many bytes of
// in it took.
VARNELLE_SSSE3_TARGET
unsigned DecodeBlock(char*& to, const char* in, bool doublesPercent) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const QuotedBlock<unsigned> block =
        ReadQuotedBlock<unsigned>(Places(bytes, '\\'), doublesPercent ? Places(bytes, '%') : 0, Places(bytes, '"'),
                                  Places(bytes, '\n'), 16);
    const Gather& low = kGathers[block.dropped & 0xFF];
    const Gather& high = kGathers[block.dropped >> 8 & 0xFF];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to),
                     _mm_shuffle_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(low.from.data()))));
    to += low.size;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to),
                     _mm_shuffle_epi8(_mm_srli_si128(bytes, 8),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(high.from.data()))));
    to += high.size;
    return block.taken;
}

}  // namespace

VARNELLE_SSSE3_TARGET
std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame) {
    const EscapeBytes kinds(frame.doublesPercent);
    const char* in = text.data();
    const char* const end = in + text.size();
    char* to = out;
    while (in != end && static_cast<std::size_t>(outEnd - to) >= WholeLineRoom(maxLine)) {
        std::memcpy(to, frame.prefix, sizeof frame.prefix);
        const char* stop = in;
        char* const escapedEnd = EscapeToLineEnd(to + frame.prefixSize, stop, end, maxLine, kinds);
        const char* const next = escapedEnd ? PastLineEnd(stop, end) : nullptr;
        if (!next) {
            break;
        }
        std::memcpy(escapedEnd, frame.suffix, sizeof frame.suffix);
        to = escapedEnd + frame.suffixSize;
        in = next;
    }
    out = to;
    return static_cast<std::size_t>(in - text.data());
}

VARNELLE_SSSE3_TARGET
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines) {
    return DecodeStatementLines<16, DecodeBlock>(out, outEnd, text, longestLine, frames, lines);
}

VARNELLE_SSSE3_TARGET
std::size_t DropBytes(char*& out, const char* in, std::size_t size, std::uint64_t dropped) {
    const std::size_t taken = size & ~std::size_t{7};
    char* to = out;
    for (std::size_t i = 0; i < taken; i += 8) {
        const Gather& gather = kGathers[(dropped >> i) & 0xFF];
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
        const __m128i kept =
            _mm_shuffle_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(gather.from.data())));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), kept);
        to += gather.size;
    }
    out = to;
    return taken;
}

}  // namespace varnelle::ssse3

#endif
