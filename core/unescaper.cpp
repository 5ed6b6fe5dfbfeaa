#include "unescaper.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "byte_scan.h"
#include "vector/vector_steps.h"

namespace varnelle {

namespace {

// The text is taken in windows of up to 64 bytes, one bit a byte, so that
// which bytes lead an escape is worked out for all of them at once.
using Bits = std::uint64_t;
constexpr std::size_t kWindow = 64;
constexpr Bits kEvenPlaces = 0x5555555555555555ULL;

struct WindowBits {
    Bits backslashes = 0;
    Bits quotes = 0;
    Bits percents = 0;
};

#ifdef VARNELLE_SCAN_SSE2

// The bits of the block's bytes equal to byte, its first skipped ones
// left out, from place on.
Bits BitsOf(__m128i bytes, char byte, std::size_t skipped, std::size_t place) {
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
    return static_cast<Bits>(mask >> skipped) << place;
}

// Read in blocks of sixteen bytes; the last block is the sixteen bytes that
// end the window, its bytes of the block before skipped. A window shorter
// than a block is read from a copy padded with NUL bytes, which are none of
// the bytes looked for.
WindowBits ReadWindow(const char* in, std::size_t size, bool doublesPercent) {
    constexpr std::size_t kBlock = 16;
    char padded[kBlock] = {};
    if (size < kBlock) {
        std::memcpy(padded, in, size);
        in = padded;
        size = kBlock;
    }
    WindowBits bits;
    for (std::size_t place = 0; place < size; place += kBlock) {
        const std::size_t from = std::min(place, size - kBlock);
        const std::size_t skipped = place - from;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + from));
        bits.backslashes |= BitsOf(bytes, '\\', skipped, place);
        bits.quotes |= BitsOf(bytes, '"', skipped, place);
        bits.percents |= doublesPercent ? BitsOf(bytes, '%', skipped, place) : 0;
    }
    return bits;
}

#else

WindowBits ReadWindow(const char* in, std::size_t size, bool doublesPercent) {
    WindowBits bits;
    for (std::size_t i = 0; i < size; ++i) {
        const Bits bit = Bits{1} << i;
        bits.backslashes |= in[i] == '\\' ? bit : 0;
        bits.quotes |= in[i] == '"' ? bit : 0;
        bits.percents |= doublesPercent && in[i] == '%' ? bit : 0;
    }
    return bits;
}

#endif

// In valid text every run of escaped bytes is made of whole pairs, so the
// bytes that lead an escape are those at an even distance from the start
// of their run. Adding the start bit of each run that starts at an even
// place carries through that run and clears it.
Bits LeadBytes(Bits special) {
    const Bits starts = special & ~(special << 1);
    const Bits evenStartRuns = special & ~(special + (starts & kEvenPlaces));
    return (evenStartRuns & kEvenPlaces) | (special & ~evenStartRuns & ~kEvenPlaces);
}

// Every lead byte is a backslash followed by a backslash or a quote, or a
// percent sign followed by one.
bool PairsAreValid(const WindowBits& bits, Bits leads) {
    const Bits special = bits.backslashes | bits.quotes | bits.percents;
    const Bits followers = leads << 1;
    return (followers & ~special) == 0 && (leads & bits.quotes) == 0 &&
           ((leads & bits.backslashes) << 1 & bits.percents) == 0 &&
           ((leads & bits.percents) << 1 & ~bits.percents) == 0;
}

// Copies the window's bytes but its lead bytes: in vector steps where the
// processor can, the rest one at a time without a branch.
char* CopyDroppingLeads(char* out, const char* in, std::size_t size, Bits leads) {
    for (std::size_t i = vector::DropBytes(out, in, size, leads); i < size; ++i) {
        *out = in[i];
        out += 1 - (leads >> i & 1);
    }
    return out;
}

}  // namespace

char* UnescapeText(char* out, std::string_view text, bool doublesPercent) {
    const char* in = text.data();
    const char* const end = in + text.size();
    while (in != end) {
        std::size_t size = std::min(kWindow, static_cast<std::size_t>(end - in));
        WindowBits bits = ReadWindow(in, size, doublesPercent);
        const Bits inWindow = size == kWindow ? ~Bits{0} : (Bits{1} << size) - 1;
        Bits leads = LeadBytes(bits.backslashes | bits.quotes | bits.percents) & inWindow;
        // A pair is never split: a last byte that leads starts the next window.
        const Bits lastByte = Bits{1} << (size - 1);
        if (leads & lastByte) {
            if (in + size == end) {
                return nullptr;
            }
            --size;
            leads &= ~lastByte;
            bits.backslashes &= ~lastByte;
            bits.quotes &= ~lastByte;
            bits.percents &= ~lastByte;
        }
        if (!PairsAreValid(bits, leads)) {
            return nullptr;
        }
        out = CopyDroppingLeads(out, in, size, leads);
        in += size;
    }
    return out;
}

}  // namespace varnelle
