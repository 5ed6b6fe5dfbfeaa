#include "avx2_steps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

#include "parts.h"
#include "quoted_block.h"

// Decoding: the statements are taken a span at a time. First every byte of
// the span is read in bulk: which bytes an escape pair leads, which cannot
// be in a plain statement's quoted text, where each line ends, and the
// text with every pair's first byte dropped by compress shuffles. Which
// bytes lead a pair is told with the odd-backslash-run carry: adding each
// run's start to the run carries past its end. Then each line is checked
// and its quoted text copied from that text, in a fixed number of steps
// for a short line, so that no step waits on where a line ends.

namespace varnelle::vector::avx2 {

namespace {

// The places of the 64 bytes low and high that equal byte.
VARNELLE_INLINE_LOOP
std::uint64_t PlacesOf(char byte, __m256i low, __m256i high) {
    return Places(low, high, _mm256_set1_epi8(byte));
}

// The bytes that the first byte of a pair escapes, in 64 bytes whose
// pair-leading bytes (backslashes, or percent signs) are leads: in a run
// of them, every other one from its start leads a pair, and an odd run
// escapes the byte after it. escapedFirst tells whether the first byte is
// escaped by the bytes before, and is set for the next 64.
VARNELLE_INLINE_LOOP
std::uint64_t EscapedBytes(std::uint64_t leads, std::uint64_t& escapedFirst) {
    constexpr std::uint64_t kEvenPlaces = 0x5555555555555555;
    // An escaped first byte neither leads nor starts a run.
    leads &= ~escapedFirst;
    const std::uint64_t afterLead = leads << 1 | escapedFirst;
    // Adding a run's start at an odd place to the run carries past its
    // end: what is left of the sum marks the runs that start at even places.
    const std::uint64_t oddStarts = leads & ~kEvenPlaces & ~afterLead;
    unsigned long long sum;
    escapedFirst = _addcarry_u64(0, oddStarts, leads, &sum);
    const std::uint64_t evenStartRuns = sum << 1;
    return (kEvenPlaces ^ evenStartRuns) & afterLead;
}

// The shuffle that gathers the kept bytes of the eighths of a block whose
// dropped bytes are low (in each half's low eight) and high.
VARNELLE_INLINE_LOOP
__m256i GatherShuffle(std::uint32_t low, std::uint32_t high) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(kGathers[high].from.data()),
                               reinterpret_cast<const __m128i*>(kGathers[low].from.data()));
}

// Writes the bytes of the 32 bytes that dropped does not mark at to, eight
// bytes an eighth; returns the end of what it kept.
VARNELLE_INLINE_LOOP
char* GatherBlock(char* to, __m256i bytes, std::uint32_t dropped) {
    // Each half of the register is a half of the block; its high eight
    // bytes are moved down to be gathered apart.
    const __m256i gathered = _mm256_shuffle_epi8(bytes, GatherShuffle(dropped & 0xFF, dropped >> 16 & 0xFF));
    const __m256i gatheredHigh =
        _mm256_shuffle_epi8(_mm256_srli_si256(bytes, 8), GatherShuffle(dropped >> 8 & 0xFF, dropped >> 24));
    const __m128i eighths[4] = {_mm256_castsi256_si128(gathered), _mm256_castsi256_si128(gatheredHigh),
                                _mm256_extracti128_si256(gathered, 1), _mm256_extracti128_si256(gatheredHigh, 1)};
    for (unsigned eighth = 0; eighth < 4; ++eighth) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), eighths[eighth]);
        to += kGathers[dropped >> (8 * eighth) & 0xFF].size;
    }
    return to;
}

// The places of the 32 bytes that equal byte.
VARNELLE_INLINE_LOOP
std::uint32_t Places(__m256i bytes, char byte) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(byte))));
}

// Decodes as much of a block of 32 bytes of quoted text as is plain text
// and whole escape pairs in one step (see ReadQuotedBlock), for a line
// longer than a span: writes it without the first byte of each pair at to,
// and returns how many bytes of in it took.
unsigned DecodeBlock(char*& to, const char* in, bool doublesPercent) {
    const __m256i bytes = Load32(in);
    const QuotedBlock<std::uint32_t> block = ReadQuotedBlock<std::uint32_t>(
        Places(bytes, '\\'), doublesPercent ? Places(bytes, '%') : 0, Places(bytes, '"'), Places(bytes, '\n'), 32);
    to = GatherBlock(to, bytes, block.dropped);
    return block.taken;
}

// A span is at most this many blocks of 64 bytes; a line that does not
// end within one is decoded a block at a time.
constexpr std::size_t kSpanBlocks = 64;
// The line feeds of a block listed in a fixed number of steps; a block
// with more takes a step for each of the rest.
constexpr std::size_t kLineFeedsAtOnce = 2;

// A span read in bulk. For each block of 64 bytes, a bit a byte: the
// bytes that lead an escape pair, and those that no plain quoted text
// holds (quotes and escapes out of place, line feeds); how many of those
// come before the block, and where its kept text starts. Then the line
// feeds, in order, and the kept text: every byte but those that lead a pair.
struct ReadSpan {
    std::uint64_t leads[kSpanBlocks + 1];
    std::uint64_t odd[kSpanBlocks + 1];
    std::uint32_t oddBefore[kSpanBlocks + 1];
    std::uint32_t keptBefore[kSpanBlocks + 1];
    std::uint32_t lineFeeds[64 * kSpanBlocks + kLineFeedsAtOnce];
    // What a step writes past the kept bytes, and what a short line's copy
    // reads past them.
    alignas(32) char kept[64 * kSpanBlocks + 64 + 2 * kShortLine];
};

// Reads count blocks of 64 bytes from in on into span, the quoted text
// taken as the char style takes it where doublesPercent; returns how many
// line feeds it listed. Past end every byte reads as NUL.
std::size_t ReadBlocks(ReadSpan& span, const char* in, const char* end, std::size_t count, bool doublesPercent) {
    char* to = span.kept;
    std::uint32_t* list = span.lineFeeds;
    std::uint64_t backslashEscapesFirst = 0;
    std::uint64_t percentEscapesFirst = 0;
    std::uint32_t oddBefore = 0;
    alignas(32) char padded[64];
    for (std::size_t block = 0; block < count; ++block) {
        const char* const bytes = BlockBytes(in, end, padded);
        const __m256i low = Load32(bytes);
        const __m256i high = Load32(bytes + 32);
        const std::uint64_t backslashes = PlacesOf('\\', low, high);
        const std::uint64_t quotes = PlacesOf('"', low, high);
        const std::uint64_t lineFeeds = PlacesOf('\n', low, high);
        const std::uint64_t escaped = EscapedBytes(backslashes, backslashEscapesFirst);
        std::uint64_t leads = backslashes & ~escaped;
        // A backslash escapes only a backslash or a quote (or the n of the
        // last \n, which each line looks at itself).
        std::uint64_t odd = (quotes & ~escaped) | (escaped & ~(backslashes | quotes)) | lineFeeds;
        if (doublesPercent) {
            const std::uint64_t percents = PlacesOf('%', low, high);
            const std::uint64_t doubled = EscapedBytes(percents, percentEscapesFirst);
            leads |= percents & ~doubled;
            odd |= doubled & ~percents;
        }
        span.leads[block] = leads;
        span.odd[block] = odd;
        span.oddBefore[block] = oddBefore;
        span.keptBefore[block] = static_cast<std::uint32_t>(to - span.kept);
        oddBefore += static_cast<std::uint32_t>(_mm_popcnt_u64(odd));
        const auto blockStart = static_cast<std::uint32_t>(64 * block);
        list = ListBits<kLineFeedsAtOnce>(list, lineFeeds, [blockStart](std::uint32_t place) { return blockStart + place; });
        to = GatherBlock(to, low, static_cast<std::uint32_t>(leads));
        to = GatherBlock(to, high, static_cast<std::uint32_t>(leads >> 32));
        if (bytes == padded) {
            count = block + 1;
        }
    }
    span.oddBefore[count] = oddBefore;
    span.keptBefore[count] = static_cast<std::uint32_t>(to - span.kept);
    span.leads[count] = 0;
    span.odd[count] = 0;
    return static_cast<std::size_t>(list - span.lineFeeds);
}

// The bits of map before place, counted from the span's start.
VARNELLE_INLINE_LOOP
std::uint32_t BitsBefore(const std::uint64_t* map, const std::uint32_t* before, std::size_t place) {
    return before[place / 64] + static_cast<std::uint32_t>(_mm_popcnt_u64(_bzhi_u64(map[place / 64], place % 64)));
}

// Where the byte at place goes in the kept text.
VARNELLE_INLINE_LOOP
std::size_t KeptPlace(const ReadSpan& span, std::size_t place) {
    return span.keptBefore[place / 64] + place % 64 -
           static_cast<std::size_t>(_mm_popcnt_u64(_bzhi_u64(span.leads[place / 64], place % 64)));
}

// Whether the byte at place leads an escape pair.
VARNELLE_INLINE_LOOP
bool LeadsAt(const ReadSpan& span, std::size_t place) {
    return (span.leads[place / 64] >> (place % 64) & 1) != 0;
}

// A line's quoted text is shorter than the line. A short line's copy
// writes kShortLine bytes, its line feed among them; a longer one's rounds
// up to 32; a line longer than a span goes a block of 32 at a time, its
// last gathered eighth written whole, then a byte for the step at its end.
constexpr std::size_t DecodeWritesAtMost(std::size_t longestLine) {
    return std::max(kShortLine, longestLine + 32 + 8 + 1);
}
static_assert(StatementRoom(0) >= DecodeWritesAtMost(0) && StatementRoom(1 << 20) >= DecodeWritesAtMost(1 << 20));

// Decodes at to each line of the span at text that ends at one of its
// count line feeds and is a plain statement of frame; left is how many
// bytes of text there are.
VARNELLE_INLINE_LOOP
SpanLines DecodeSpanLines(char* to, char* outEnd, const ReadSpan& span, std::size_t count, const char* text,
                          std::size_t left, std::size_t longestLine, const FrameBlocks& frame,
                          const FrameBlocks (&frames)[2], std::size_t& lines) {
    std::size_t lineStart = 0;
    for (const std::uint32_t* lineFeed = span.lineFeeds; lineFeed != span.lineFeeds + count; ++lineFeed) {
        const std::size_t lineEnd = *lineFeed - (*lineFeed > lineStart && text[*lineFeed - 1] == '\r');
        const std::size_t textStart = lineStart + frame.prefixSize;
        const std::size_t tail = lineEnd - frame.tailSize;
        // The frame's prefix and tail are read in blocks of 16 and 32.
        if (left - *lineFeed < 32 || static_cast<std::size_t>(outEnd - to) < StatementRoom(longestLine) ||
            lineEnd - lineStart > longestLine || lineEnd < textStart + frame.tailSize ||
            FrameAt(text + lineStart, frames) != &frame || !AtTail(text + tail, frame) ||
            LeadsAt(span, tail - 1)) {
            return {to, lineStart, true};
        }
        // The \n escape may end the quoted text, and then only it.
        const bool endsLine =
            tail - textStart >= 2 && text[tail - 2] == '\\' && text[tail - 1] == 'n' && LeadsAt(span, tail - 2);
        const std::size_t textEnd = tail - (endsLine ? 2 : 0);
        if (BitsBefore(span.odd, span.oddBefore, tail - endsLine) != BitsBefore(span.odd, span.oddBefore, textStart)) {
            return {to, lineStart, true};
        }
        const std::size_t keptStart = KeptPlace(span, textStart);
        const std::size_t size = KeptPlace(span, textEnd) - keptStart;
        CopyLine(to, span.kept + keptStart, size);
        to += size;
        *to = '\n';
        to += endsLine;
        ++lines;
        lineStart = *lineFeed + 1;
    }
    return {to, lineStart, false};
}

}  // namespace

std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines) {
    const FrameBlocks blocks[2] = {MakeFrameBlocks(frames[0]), MakeFrameBlocks(frames[1])};
    const char* in = text.data();
    const char* const end = in + text.size();
    char* to = out;
    ReadSpan span;
    // The spans grow from short ones, as a sketch of other lines stops at
    // its first, and a page of long lines takes each a block at a time.
    std::size_t spanBlocks = kFirstSpan;
    while (end - in >= 16 && static_cast<std::size_t>(outEnd - to) >= StatementRoom(longestLine)) {
        // The span's lines are read as its first line's frame takes them.
        const FrameBlocks* const frame = FrameAt(in, blocks);
        if (!frame) {
            break;
        }
        const std::size_t spanSize = std::min(64 * spanBlocks, static_cast<std::size_t>(end - in));
        if (!std::memchr(in, '\n', spanSize)) {
            if (!DecodeStatementLine<32, DecodeBlock>(to, in, end, longestLine, blocks)) {
                break;
            }
            ++lines;
            spanBlocks = kFirstSpan;
            continue;
        }
        const std::size_t count = ReadBlocks(span, in, end, spanBlocks, frame->doublesPercent);
        const SpanLines decoded = DecodeSpanLines(to, outEnd, span, count, in, static_cast<std::size_t>(end - in),
                                                  longestLine, *frame, blocks, lines);
        to = decoded.to;
        in += decoded.taken;
        if (decoded.stopped) {
            break;
        }
        spanBlocks = std::min(2 * spanBlocks, kSpanBlocks);
    }
    out = to;
    return static_cast<std::size_t>(in - text.data());
}

}  // namespace varnelle::vector::avx2
