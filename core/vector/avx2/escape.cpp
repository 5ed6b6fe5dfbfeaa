#include "avx2_steps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

#include "parts.h"

// Escaping: a byte is found by a nibble-table lookup and spread by an
// expand shuffle after its escape character. An entry is escaped sixteen
// bytes at a time. Whole lines are taken a span at a time: first every byte
// of the span is escaped in bulk, line ends and all, and the place of each
// line's stop byte, in the text and in the escaped text, is listed; then
// each line is put together from the escaped text. Neither step waits on where a line
// ends, and a short line is copied in a fixed number of moves, so the lines
// of a page of any lengths go through without the processor guessing wrong
// at each.

namespace varnelle::vector::avx2 {

namespace {

// Eight entry bytes, the low half of source, spread over up to sixteen,
// each escaped one after its escape character from the high half.
char* SpreadHalf(char* to, __m128i source, unsigned mask) {
    const __m128i written =
        _mm_shuffle_epi8(source, _mm_load_si128(reinterpret_cast<const __m128i*>(kSpreads.from[mask])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), written);
    return to + kSpreads.size[mask];
}

// Sixteen entry bytes spread, as two halves; escaped bytes are bits of mask.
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
unsigned Found(__m128i bytes, __m128i lookup) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_shuffle_epi8(lookup, bytes), bytes)));
}

struct EntryEscapes {
    explicit EntryEscapes(bool doublesPercent)
        : escaped(Load(doublesPercent ? kEscapedInChar : kEscapedInString)), characters(Load(kEscapeCharacters)) {}

    __m128i escaped;
    __m128i characters;
};

// The bits of the bytes to escape, and each byte's escape character in escapes.
unsigned Escaped(__m128i bytes, const EntryEscapes& kinds, __m128i& escapes) {
    escapes = _mm_shuffle_epi8(kinds.characters, bytes);
    return Found(bytes, kinds.escaped);
}

struct EscapeBytes {
    __m256i escaped;
    __m256i characters;
    __m256i lineStops;
    __m256i carriageReturn;
    __m256i lineFeed;
};

__m256i LoadWide(const Lookup& lookup) {
    return _mm256_broadcastsi128_si256(Load(lookup));
}

EscapeBytes MakeEscapeBytes(bool doublesPercent) {
    return {LoadWide(doublesPercent ? kEscapedInChar : kEscapedInString), LoadWide(kEscapeCharacters),
            LoadWide(kLineStops), _mm256_set1_epi8('\r'), _mm256_set1_epi8('\n')};
}

// The bits of the 32 bytes that the lookup finds.
std::uint32_t Found(__m256i bytes, __m256i lookup) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(lookup, bytes), bytes)));
}

// The spread of the eighths of a block whose escaped bytes are low (in
// each half's low eight) and high.
__m256i SpreadShuffle(std::uint32_t low, std::uint32_t high) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(kSpreads.from[high]),
                               reinterpret_cast<const __m128i*>(kSpreads.from[low]));
}

// 32 bytes written at to, those whose bits are set in mask each after its
// escape character from escapes; returns the end of what it wrote, up to
// 64 bytes past to.
VARNELLE_INLINE_LOOP
char* SpreadBlock(char* to, __m256i bytes, __m256i escapes, std::uint32_t mask) {
    // Each eighth and its escape characters in one half of a register.
    const __m256i firstEighths = _mm256_unpacklo_epi64(bytes, escapes);
    const __m256i secondEighths = _mm256_unpackhi_epi64(bytes, escapes);
    const __m256i first = _mm256_shuffle_epi8(firstEighths, SpreadShuffle(mask & 0xFF, mask >> 16 & 0xFF));
    const __m256i second = _mm256_shuffle_epi8(secondEighths, SpreadShuffle(mask >> 8 & 0xFF, mask >> 24));
    // Each eighth starts past eight bytes and the escaped ones of each eighth before it.
    char* const second8 = to + 8 + _mm_popcnt_u32(mask & 0xFF);
    char* const third8 = to + 16 + _mm_popcnt_u32(mask & 0xFFFF);
    char* const fourth8 = to + 24 + _mm_popcnt_u32(mask & 0xFFFFFF);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(first));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(second8), _mm256_castsi256_si128(second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(third8), _mm256_extracti128_si256(first, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(fourth8), _mm256_extracti128_si256(second, 1));
    return to + 32 + _mm_popcnt_u32(mask);
}

// A span is at most this many blocks of 64 bytes: a line shorter than the
// longest whole line ends within a span that starts with it.
constexpr std::size_t kSpanBlocks = 64;
// The stops of a block listed in a fixed number of steps; a block with
// more (a run of short lines) takes a step for each of the rest.
constexpr std::size_t kStopsAtOnce = 2;

// Where a line's stop byte is in the span's text and in its escaped text.
struct Stop {
    std::uint32_t text;
    std::uint32_t escaped;
};

// A span's text escaped, with one block more for the byte after a CR
// last in the span, and the stops of the span, in order.
struct EscapedSpan {
    Stop stops[64 * kSpanBlocks + kStopsAtOnce];
    // Two bytes a byte, what a step writes past them, and what a short
    // line's copy reads past them.
    alignas(32) char text[2 * 64 * (kSpanBlocks + 1) + 64 + 2 * kShortLine];
};

// Escapes the blocks of 64 bytes from in on into span, count of them and
// one more, and lists the stops of the first count; returns how many it
// listed. Past end every byte reads as NUL, a stop, and the block holding
// end is listed last.
std::size_t EscapeSpan(EscapedSpan& span, const char* in, const char* end, std::size_t count,
                       const EscapeBytes& kinds) {
    char* to = span.text;
    Stop* list = span.stops;
    // Whether the byte before the block is a CR: an LF after it is part of its line end.
    std::uint64_t carriageReturnBefore = 0;
    alignas(32) char padded[64];
    for (std::size_t block = 0; block <= count; ++block) {
        const char* const bytes = BlockBytes(in, end, padded);
        if (bytes == padded) {
            count = std::min(count, block + 1);
        }
        const __m256i low = Load32(bytes);
        const __m256i high = Load32(bytes + 32);
        const std::uint32_t lowEscaped = Found(low, kinds.escaped);
        const std::uint32_t highEscaped = Found(high, kinds.escaped);
        std::uint64_t stops = Found(low, kinds.lineStops) | std::uint64_t{Found(high, kinds.lineStops)} << 32;
        const std::uint64_t carriageReturns = Places(low, high, kinds.carriageReturn);
        if ((carriageReturns | carriageReturnBefore) != 0) {
            stops &= ~(Places(low, high, kinds.lineFeed) & (carriageReturns << 1 | carriageReturnBefore));
            carriageReturnBefore = carriageReturns >> 63;
        }
        if (block < count) {
            const std::uint64_t escaped = lowEscaped | std::uint64_t{highEscaped} << 32;
            const auto text = static_cast<std::uint32_t>(64 * block);
            const auto escapedText = static_cast<std::uint32_t>(to - span.text);
            list = ListBits<kStopsAtOnce>(list, stops, [&](std::uint32_t place) {
                return Stop{text + place,
                            escapedText + place + static_cast<std::uint32_t>(_mm_popcnt_u64(_bzhi_u64(escaped, place)))};
            });
        }
        to = SpreadBlock(to, low, _mm256_shuffle_epi8(kinds.characters, low), lowEscaped);
        to = SpreadBlock(to, high, _mm256_shuffle_epi8(kinds.characters, high), highEscaped);
    }
    return static_cast<std::size_t>(list - span.stops);
}

// A line of fewer than maxLine bytes escapes to fewer than 2 * maxLine;
// the prefix and suffix are copied whole, and the copy rounds up to 32
// bytes and writes at least kShortLine.
constexpr std::size_t LineWritesAtMost(std::size_t maxLine) {
    return sizeof(LineFrame::prefix) + std::max(kShortLine, 2 * maxLine + 31) + sizeof(LineFrame::suffix);
}
static_assert(WholeLineRoom(0) >= LineWritesAtMost(0) && WholeLineRoom(1 << 20) >= LineWritesAtMost(1 << 20));

// Writes at to the statement line of each line of the span that ends at
// one of its stop count stops; left is the text from the span's start on.
VARNELLE_INLINE_LOOP
SpanLines ConvertSpanLines(char* to, char* outEnd, const EscapedSpan& span, std::size_t count, std::size_t left,
                           std::size_t maxLine, const LineFrame& frame) {
    std::size_t lineStart = 0;
    std::size_t escapedStart = 0;
    for (const Stop* stop = span.stops; stop != span.stops + count; ++stop) {
        const char* const stopByte = span.text + stop->escaped;
        // A NUL, and a CR last in the text, whose LF may come with the next
        // text, are left to the caller, as is a line too long.
        if (*stopByte == '\0' || (*stopByte == '\r' && stop->text + 1 == left) || stop->text - lineStart >= maxLine ||
            static_cast<std::size_t>(outEnd - to) < WholeLineRoom(maxLine)) {
            return {to, lineStart, true};
        }
        std::memcpy(to, frame.prefix, sizeof frame.prefix);
        const std::size_t size = stop->escaped - escapedStart;
        CopyLine(to + frame.prefixSize, span.text + escapedStart, size);
        char* const lineEnd = to + frame.prefixSize + size;
        std::memcpy(lineEnd, frame.suffix, sizeof frame.suffix);
        to = lineEnd + frame.suffixSize;
        // A CR LF is one line end; the escaped text has every byte of the text.
        const std::size_t lineEndSize = 1 + (stopByte[0] == '\r' && stopByte[1] == '\n');
        lineStart = stop->text + lineEndSize;
        escapedStart = stop->escaped + lineEndSize;
    }
    return {to, lineStart, false};
}

}  // namespace

std::size_t EscapeEntry(char*& out, std::string_view entry, bool doublesPercent) {
    const EntryEscapes kinds(doublesPercent);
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
    // taken back. Sixteen bytes stored where up to 2 * (size - rest) were
    // written end within kEscapeOverrun past two bytes an entry byte.
    static_assert(16 <= kEscapeOverrun);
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

std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame) {
    const EscapeBytes kinds = MakeEscapeBytes(frame.doublesPercent);
    const char* in = text.data();
    const char* const end = in + text.size();
    char* to = out;
    EscapedSpan span;
    // A span that ends no line grows until it is as long as a span gets:
    // its line is then too long.
    for (std::size_t spanBlocks = kFirstSpan; in != end; spanBlocks = std::min(2 * spanBlocks, kSpanBlocks)) {
        const std::size_t count = EscapeSpan(span, in, end, spanBlocks, kinds);
        const SpanLines lines =
            ConvertSpanLines(to, outEnd, span, count, static_cast<std::size_t>(end - in), maxLine, frame);
        to = lines.to;
        in += lines.taken;
        if (lines.stopped || (lines.taken == 0 && spanBlocks == kSpanBlocks)) {
            break;
        }
    }
    out = to;
    return static_cast<std::size_t>(in - text.data());
}

}  // namespace varnelle::vector::avx2