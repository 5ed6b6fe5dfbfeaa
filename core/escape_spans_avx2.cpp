#include "block_steps.h"

#ifdef VARNELLE_BLOCK_STEPS

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

#include "avx2_target.h"
#include "block_step_parts.h"

// Converting: the text is taken a span at a time. First every byte of the
// span is escaped in bulk, line ends and all, and the stops and escaped
// bytes of each 64 bytes are marked in maps; then each line is put
// together from the escaped text, its place and length read off the maps.
// No step waits on where a line ends, and a short line is copied in a
// fixed number of moves, so the lines of a page of any lengths go through
// without the processor guessing wrong at each.

namespace varnelle::avx2 {

using namespace block_steps;

namespace {

struct EscapeBytes {
    __m256i escaped;
    __m256i characters;
    __m256i lineStops;
};

VARNELLE_AVX2_TARGET
__m256i LoadWide(const Lookup& lookup) {
    return _mm256_broadcastsi128_si256(Load(lookup));
}

VARNELLE_AVX2_TARGET
EscapeBytes MakeEscapeBytes(bool doublesPercent) {
    return {LoadWide(doublesPercent ? kEscapedInChar : kEscapedInString), LoadWide(kEscapeCharacters),
            LoadWide(kLineStops)};
}

// The bits of the 32 bytes that the lookup finds.
VARNELLE_AVX2_TARGET
std::uint32_t Found(__m256i bytes, __m256i lookup) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(lookup, bytes), bytes)));
}

// The spread of the eighths of a block whose escaped bytes are low (in
// each half's low eight) and high.
VARNELLE_AVX2_TARGET
__m256i SpreadShuffle(std::uint32_t low, std::uint32_t high) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(kSpreads.from[high]),
                               reinterpret_cast<const __m128i*>(kSpreads.from[low]));
}

// 32 bytes written at to, those whose bits are set in mask each after its
// escape character from escapes; returns the end of what it wrote, up to
// 64 bytes past to.
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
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

// The maps cover two blocks of 64 past the span: where its last short
// line may end.
constexpr std::size_t kMappedBlocks = kLongestSpan + 2;

// A span's text escaped, and for each block of 64 bytes: its stop bytes
// and escaped bytes, a bit a byte, and where its escaped text starts.
struct EscapedSpan {
    std::uint64_t stops[kMappedBlocks];
    std::uint64_t escaped[kMappedBlocks];
    std::size_t starts[kMappedBlocks];
    // Two bytes a byte, what a step writes past them, and what a short
    // line's copy reads past them.
    alignas(32) char text[2 * 64 * kMappedBlocks + 64 + 2 * kShortLine];
};

VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
__m256i Load32(const char* in) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
}

// Escapes count blocks of 64 bytes at in into span.
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
void EscapeBlocks(EscapedSpan& span, const char* in, std::size_t count, const EscapeBytes& kinds) {
    char* to = span.text;
    for (std::size_t block = 0; block < count; ++block, in += 64) {
        const __m256i low = Load32(in);
        const __m256i high = Load32(in + 32);
        const std::uint32_t lowEscaped = Found(low, kinds.escaped);
        const std::uint32_t highEscaped = Found(high, kinds.escaped);
        span.stops[block] = Found(low, kinds.lineStops) | std::uint64_t{Found(high, kinds.lineStops)} << 32;
        span.escaped[block] = lowEscaped | std::uint64_t{highEscaped} << 32;
        span.starts[block] = static_cast<std::size_t>(to - span.text);
        to = SpreadBlock(to, low, _mm256_shuffle_epi8(kinds.characters, low), lowEscaped);
        to = SpreadBlock(to, high, _mm256_shuffle_epi8(kinds.characters, high), highEscaped);
    }
}

// Escapes count blocks of 64 bytes from base on into span; past end every
// byte reads as NUL, a stop.
VARNELLE_AVX2_TARGET
void EscapeSpan(EscapedSpan& span, const char* base, const char* end, std::size_t count, const EscapeBytes& kinds) {
    const auto size = static_cast<std::size_t>(end - base);
    if (size >= 64 * count) {
        EscapeBlocks(span, base, count, kinds);
        return;
    }
    alignas(32) char padded[64 * kMappedBlocks] = {};
    std::memcpy(padded, base, size);
    EscapeBlocks(span, padded, count, kinds);
}

// Where the escaped text of the byte at place starts.
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
std::size_t EscapedPlace(const EscapedSpan& span, std::size_t place) {
    const std::size_t block = place / 64;
    const std::size_t within = place % 64;
    return span.starts[block] + within + _mm_popcnt_u64(_bzhi_u64(span.escaped[block], within));
}

// Copies a short line's escaped text, size bytes, from from to to: always
// four moves of 32, so that every line takes the same steps; more only for
// a line with many escaped bytes.
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
void CopyEscapedLine(char* to, const char* from, std::size_t size) {
    for (std::size_t at = 0; at < kShortLine; at += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), Load32(from + at));
    }
    for (std::size_t at = kShortLine; at < size; at += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), Load32(from + at));
    }
}

// The 32 bytes at in; those at end or past it read as NUL, a stop.
VARNELLE_AVX2_TARGET
__m256i LoadBlock(const char* in, const char* end) {
    if (end - in >= 32) {
        return Load32(in);
    }
    alignas(32) char padded[32] = {};
    std::memcpy(padded, in, static_cast<std::size_t>(end - in));
    return Load32(padded);
}

// A line of kShortLine bytes or more escaped at to, a block at a time, up
// to its first stop byte; nullptr when it is maxLine bytes long or longer
// or has no stop before the end, else the end of what it wrote, with in at
// its stop byte.
VARNELLE_AVX2_TARGET
char* EscapeLongLine(char* to, const char*& in, const char* end, std::size_t maxLine, const EscapeBytes& kinds) {
    const char* const lineStart = in;
    for (;;) {
        const __m256i bytes = LoadBlock(in, end);
        const std::uint32_t stops = Found(bytes, kinds.lineStops);
        // The bytes after a stop are written once each and taken back.
        const std::uint32_t length = _tzcnt_u32(stops);
        to = SpreadBlock(to, bytes, _mm256_shuffle_epi8(kinds.characters, bytes),
                         Found(bytes, kinds.escaped) & _bzhi_u32(~0U, length)) -
             (32 - length);
        in += length;
        if (static_cast<std::size_t>(in - lineStart) >= maxLine) {
            return nullptr;
        }
        if (stops != 0) {
            return in != end ? to : nullptr;
        }
    }
}

// The lines that start in a span, each written at to from its escaped
// text; what a call of ConvertWholeLines leaves is where it stopped.
struct SpanLines {
    char* to;
    const char* in;
    bool stopped;
};

// Converts the lines from in on that start before spanEnd, from the span
// escaped from in on.
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
SpanLines ConvertSpanLines(char* to, char* outEnd, const char* in, const char* spanEnd, const char* end,
                           const EscapedSpan& span, std::size_t maxLine, const LineFrame& frame,
                           const EscapeBytes& kinds) {
    const char* const base = in;
    // Where the line at in starts in the escaped text.
    std::size_t escapedStart = 0;
    while (in < spanEnd) {
        if (static_cast<std::size_t>(outEnd - to) < WholeLineRoom(maxLine)) {
            return {to, in, true};
        }
        std::memcpy(to, frame.prefix, sizeof frame.prefix);
        char* escapedEnd = to + frame.prefixSize;
        const auto place = static_cast<std::size_t>(in - base);
        const std::size_t length = ShortLineLength(span.stops, place);
        const char* stop = in + length;
        const char* next = nullptr;
        if (length < kShortLine && length < maxLine) {
            const std::size_t escapedStop = EscapedPlace(span, place + length);
            CopyEscapedLine(escapedEnd, span.text + escapedStart, escapedStop - escapedStart);
            escapedEnd += escapedStop - escapedStart;
            next = stop != end ? PastLineEnd(stop, end) : nullptr;
            // The line end is in the escaped text as it stands.
            escapedStart = escapedStop + static_cast<std::size_t>(next ? next - stop : 0);
        } else {
            stop = in;
            escapedEnd = EscapeLongLine(escapedEnd, stop, end, maxLine, kinds);
            next = escapedEnd ? PastLineEnd(stop, end) : nullptr;
            if (next && next < spanEnd) {
                escapedStart = EscapedPlace(span, static_cast<std::size_t>(next - base));
            }
        }
        if (!next) {
            return {to, in, true};
        }
        std::memcpy(escapedEnd, frame.suffix, sizeof frame.suffix);
        to = escapedEnd + frame.suffixSize;
        in = next;
    }
    return {to, in, false};
}

}  // namespace

VARNELLE_AVX2_TARGET
std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame) {
    const EscapeBytes kinds = MakeEscapeBytes(frame.doublesPercent);
    const char* in = text.data();
    const char* const end = in + text.size();
    char* to = out;
    EscapedSpan span;
    for (std::size_t spanBlocks = kFirstSpan; in != end; spanBlocks = std::min(2 * spanBlocks, kLongestSpan)) {
        EscapeSpan(span, in, end, spanBlocks + 2, kinds);
        const char* const spanEnd = in + std::min(64 * spanBlocks, static_cast<std::size_t>(end - in));
        const SpanLines lines = ConvertSpanLines(to, outEnd, in, spanEnd, end, span, maxLine, frame, kinds);
        to = lines.to;
        in = lines.in;
        if (lines.stopped) {
            break;
        }
    }
    out = to;
    return static_cast<std::size_t>(in - text.data());
}

}  // namespace varnelle::avx2

#endif
