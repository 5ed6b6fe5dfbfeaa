#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lowest_set_bit.h"

// SSE2 is part of every x86-64 processor; elsewhere, and in a build
// without vector steps (the 32-bit build among them), eight bytes at a
// time in plain C++ do the same job.
#if defined(VARNELLE_VECTOR) && (defined(__SSE2__) || defined(_M_X64))
#define VARNELLE_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace varnelle {

// Scanning a block of bytes at once for a few special bytes: most bytes of
// a page are ordinary, and a block holding none of the special ones is
// passed over (or copied) whole instead of byte by byte.
namespace byte_scan {

template <unsigned char... kSpecial>
constexpr bool IsSpecial(unsigned char byte) {
    return ((byte == kSpecial) || ...);
}

// The number of leading bytes of the block at in, of block bytes in all,
// that are none of the special bytes; the block size when none is.
template <unsigned char... kSpecial>
std::size_t PlainPrefixOfBlock(const char* in, std::size_t block) {
    std::size_t i = 0;
    while (i < block && !IsSpecial<kSpecial...>(static_cast<unsigned char>(in[i]))) {
        ++i;
    }
    return i;
}

#ifdef VARNELLE_SCAN_SSE2

constexpr std::size_t kBlockSize = 16;

// 0xFF in each lane that holds one of the special bytes.
template <unsigned char kFirst, unsigned char... kRest>
__m128i Hits(__m128i bytes) {
    const __m128i hits = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(kFirst)));
    if constexpr (sizeof...(kRest) == 0) {
        return hits;
    } else {
        return _mm_or_si128(hits, Hits<kRest...>(bytes));
    }
}

template <unsigned char... kSpecial>
std::size_t PlainPrefix(__m128i bytes) {
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(Hits<kSpecial...>(bytes)));
    return mask == 0 ? kBlockSize : LowestSetBit(mask);
}

// The plain prefix of the kBlockSize bytes at in.
template <unsigned char... kSpecial>
std::size_t PlainPrefix(const char* in) {
    return PlainPrefix<kSpecial...>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
}

// The same, also copying all kBlockSize bytes to out.
template <unsigned char... kSpecial>
std::size_t CopyBlock(char* out, const char* in) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    return PlainPrefix<kSpecial...>(bytes);
}

#else

using Word = std::uint64_t;
constexpr std::size_t kBlockSize = sizeof(Word);
constexpr Word kOnes = 0x0101010101010101ULL;
constexpr Word kHighBits = 0x8080808080808080ULL;

// Nonzero when a byte of word is the given byte.
constexpr Word Holds(Word word, unsigned char byte) {
    const Word x = word ^ (kOnes * byte);
    return (x - kOnes) & ~x & kHighBits;
}

template <unsigned char... kSpecial>
std::size_t PlainPrefix(const char* in) {
    Word word;
    std::memcpy(&word, in, sizeof word);
    return (Holds(word, kSpecial) | ...) == 0 ? kBlockSize : PlainPrefixOfBlock<kSpecial...>(in, kBlockSize);
}

template <unsigned char... kSpecial>
std::size_t CopyBlock(char* out, const char* in) {
    std::memcpy(out, in, kBlockSize);
    return PlainPrefix<kSpecial...>(in);
}

#endif

}  // namespace byte_scan

// The first byte in [begin, end) that is one of the special bytes, or end.
template <unsigned char... kSpecial>
const char* FindFirstOf(const char* begin, const char* end) {
    using byte_scan::kBlockSize;
    while (static_cast<std::size_t>(end - begin) >= kBlockSize) {
        const std::size_t plain = byte_scan::PlainPrefix<kSpecial...>(begin);
        begin += plain;
        if (plain < kBlockSize) {
            return begin;
        }
    }
    return begin + byte_scan::PlainPrefixOfBlock<kSpecial...>(begin, static_cast<std::size_t>(end - begin));
}

// Finds the special bytes of a span one after another. With SSE2 it marks
// them in windows of 64 bytes, one bit a byte, so that the many short lines
// of a window cost one scan and few mispredicted branches.
template <unsigned char... kSpecial>
class ByteFinder {
public:
    ByteFinder(const char* begin, const char* end) : window_(begin), end_(end) { Mark(); }

    // The first special byte at or after at, or end; at never goes back.
    const char* Next(const char* at) {
#ifdef VARNELLE_SCAN_SSE2
        for (;;) {
            if (at >= window_ + kWindow) {
                window_ = at;
                Mark();
            }
            const std::size_t offset = static_cast<std::size_t>(at - window_);
            const std::uint64_t ahead = marks_ >> offset << offset;
            if (ahead != 0) {
                return window_ + LowestSetBit(ahead);
            }
            if (end_ - window_ <= static_cast<std::ptrdiff_t>(kWindow)) {
                return end_;
            }
            at = window_ + kWindow;
        }
#else
        return FindFirstOf<kSpecial...>(at, end_);
#endif
    }

private:
    static constexpr std::size_t kWindow = 64;

#ifdef VARNELLE_SCAN_SSE2
    // A short last window is read from a copy, its bits past the end cleared.
    void Mark() {
        const std::size_t size = std::min<std::size_t>(kWindow, static_cast<std::size_t>(end_ - window_));
        char padded[kWindow] = {};
        const char* bytes = window_;
        if (size < kWindow) {
            std::memcpy(padded, window_, size);
            bytes = padded;
        }
        marks_ = 0;
        for (std::size_t i = 0; i < kWindow; i += byte_scan::kBlockSize) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const auto hits = static_cast<unsigned>(_mm_movemask_epi8(byte_scan::Hits<kSpecial...>(block)));
            marks_ |= static_cast<std::uint64_t>(hits) << i;
        }
        if (size < kWindow) {
            marks_ &= (std::uint64_t{1} << size) - 1;
        }
    }
#else
    void Mark() {}
#endif

    const char* window_;
    const char* end_;
    std::uint64_t marks_ = 0;
};

}  // namespace varnelle
