#pragma once

// What converting and decoding share in AVX2: a span of text is read a
// block of 64 bytes at a time into something each line is then copied
// from, in a fixed number of moves for a short line.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

#include "avx2_target.h"
#include "block_step_parts.h"

namespace varnelle::avx2 {

VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
__m256i Load32(const char* in) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
}

// The bits of the 64 bytes low and high that equal the byte in each place of same.
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
std::uint64_t Places(__m256i low, __m256i high, __m256i same) {
    const auto lowPlaces = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, same)));
    const auto highPlaces = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, same)));
    return lowPlaces | std::uint64_t{highPlaces} << 32;
}

// Where the block of 64 bytes at in is read from: in itself, moved past
// the block; or, with fewer bytes left before end, padded, which then
// holds them and NULs after them.
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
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
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP
void CopyLine(char* to, const char* from, std::size_t size) {
    for (std::size_t at = 0; at < block_steps::kShortLine; at += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), Load32(from + at));
    }
    for (std::size_t at = block_steps::kShortLine; at < size; at += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), Load32(from + at));
    }
}

// Lists an entry for each bit set in bits, lowest first, made by
// entryAt(place) from the bit's place; returns the end of the list. The
// first kAtOnce are written whether or not the bits are there, so that no
// step waits on how many are; more take a step each.
template <std::size_t kAtOnce, typename Entry, typename EntryAt>
VARNELLE_AVX2_TARGET VARNELLE_INLINE_LOOP Entry* ListBits(Entry* list, std::uint64_t bits, EntryAt entryAt) {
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

}  // namespace varnelle::avx2
