#include "byte_shuffle.h"

#include <array>
#include <cstdint>

// The block steps need SSSE3's byte shuffle, which not every x86-64
// processor has: it is compiled for it alone and used only where the
// processor says it has it.
#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <intrin.h>
#include <tmmintrin.h>
#define VARNELLE_SSSE3_TARGET
#define VARNELLE_ESCAPE_BLOCKS 1
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#define VARNELLE_SSSE3_TARGET __attribute__((target("ssse3")))
#define VARNELLE_ESCAPE_BLOCKS 1
#endif

namespace varnelle {

#ifdef VARNELLE_ESCAPE_BLOCKS

namespace {

// For each set of escaped bytes among eight (bit i for byte i): which input
// byte goes to each of sixteen output places (an escaped byte twice, 0x80
// for none), the places that hold the first of two copies, and the output size.
struct Spread {
    std::array<std::uint8_t, 16> from;
    std::array<std::uint8_t, 16> firstCopy;
    std::uint8_t size;
};

constexpr std::array<Spread, 256> MakeSpreads() {
    std::array<Spread, 256> spreads{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        Spread& spread = spreads[mask];
        for (auto& place : spread.from) {
            place = 0x80;
        }
        unsigned place = 0;
        for (unsigned byte = 0; byte < 8; ++byte) {
            if (mask & (1U << byte)) {
                spread.firstCopy[place] = 0xFF;
                spread.from[place++] = static_cast<std::uint8_t>(byte);
            }
            spread.from[place++] = static_cast<std::uint8_t>(byte);
        }
        spread.size = static_cast<std::uint8_t>(place);
    }
    return spreads;
}

constexpr std::array<Spread, 256> kSpreads = MakeSpreads();

bool ProcessorHasSsse3() {
#ifdef _MSC_VER
    int info[4];
    __cpuid(info, 1);
    return (info[2] & (1 << 9)) != 0;
#else
    return __builtin_cpu_supports("ssse3");
#endif
}

// Doubling a byte is its escape for a backslash and a percent sign; a
// quote's first copy becomes the backslash.
VARNELLE_SSSE3_TARGET
std::size_t EscapeWithShuffle(char*& out, std::string_view entry, bool doublesPercent) {
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i percent = doublesPercent ? _mm_set1_epi8('%') : _mm_set1_epi8('\\');
    const char* in = entry.data();
    const char* const last = in + (entry.size() & ~std::size_t{7});
    char* to = out;
    for (; in != last; in += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
        const __m128i isQuote = _mm_cmpeq_epi8(bytes, quote);
        const __m128i escaped =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), isQuote), _mm_cmpeq_epi8(bytes, percent));
        const Spread& spread = kSpreads[static_cast<unsigned>(_mm_movemask_epi8(escaped)) & 0xFF];
        const __m128i spreadBytes =
            _mm_shuffle_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(spread.from.data())));
        const __m128i quoteFirst =
            _mm_and_si128(_mm_cmpeq_epi8(spreadBytes, quote),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(spread.firstCopy.data())));
        const __m128i written =
            _mm_or_si128(_mm_andnot_si128(quoteFirst, spreadBytes), _mm_and_si128(quoteFirst, backslash));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), written);
        to += spread.size;
    }
    out = to;
    return static_cast<std::size_t>(last - entry.data());
}

// For each set of dropped bytes among eight: which input byte goes to each
// output place (0x80 for none), and how many are kept.
struct Gather {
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

constexpr std::array<Gather, 256> kGathers = MakeGathers();

VARNELLE_SSSE3_TARGET
std::size_t DropWithShuffle(char*& out, const char* in, std::size_t size, std::uint64_t dropped) {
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

const bool kHasSsse3 = ProcessorHasSsse3();

}  // namespace

std::size_t EscapeInBlocks(char*& out, std::string_view entry, bool doublesPercent) {
    return kHasSsse3 ? EscapeWithShuffle(out, entry, doublesPercent) : 0;
}

std::size_t DropBytesInBlocks(char*& out, const char* in, std::size_t size, std::uint64_t dropped) {
    return kHasSsse3 ? DropWithShuffle(out, in, size, dropped) : 0;
}

#else

std::size_t EscapeInBlocks(char*&, std::string_view, bool) {
    return 0;
}

std::size_t DropBytesInBlocks(char*&, const char*, std::size_t, std::uint64_t) {
    return 0;
}

#endif

}  // namespace varnelle
