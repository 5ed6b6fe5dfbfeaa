/*
 * Finds the place of the lowest set bit of a nonzero mask with the compiler's bit-scan intrinsic
 * or builtin.
 */
#pragma once

#include <cstdint>

#ifdef _MSC_VER
#include <intrin.h>
#endif

namespace varnelle {

// The place of the lowest set bit of a nonzero mask.
inline unsigned LowestSetBit(std::uint32_t mask) {
#ifdef _MSC_VER
    unsigned long place;
    _BitScanForward(&place, mask);
    return place;
#else
    return static_cast<unsigned>(__builtin_ctz(mask));
#endif
}

inline unsigned LowestSetBit(std::uint64_t mask) {
#if defined(_MSC_VER) && defined(_M_X64)
    unsigned long place;
    _BitScanForward64(&place, mask);
    return place;
#elif defined(_MSC_VER)
    const auto low = static_cast<std::uint32_t>(mask);
    // The low half is tried first; when it is zero, the high half's place counts from 32, so bit
    // 40 gives 32 + 8.
    return low != 0 ? LowestSetBit(low) : 32 + LowestSetBit(static_cast<std::uint32_t>(mask >> 32));
#else
    return static_cast<unsigned>(__builtin_ctzll(mask));
#endif
}

}  // namespace varnelle
