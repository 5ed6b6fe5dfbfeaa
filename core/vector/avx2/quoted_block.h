#pragma once

#include <cstdint>

#include <immintrin.h>

namespace varnelle::vector::avx2 {

// How a block of a statement's quoted text decodes in one step, told from
// where its special bytes are (bit i for byte i): it takes the bytes up to
// the first one that is not plain text or part of a whole escape pair (an
// LF, the closing quote, the n of \n, the third of a run of backslashes),
// keeping a pair whole, and drops the first byte of each pair it takes and
// every byte it does not take.
template <typename Bits>
struct QuotedBlock {
    Bits dropped;
    unsigned taken;
};

// A block of width bytes, width at most the bits of Bits; percents are
// those of the char style, 0 in the String style.
template <typename Bits>
QuotedBlock<Bits> ReadQuotedBlock(Bits backslashes, Bits percents, Bits quotes, Bits lineFeeds, unsigned width) {
    const Bits all = width == sizeof(Bits) * 8 ? ~Bits{0} : (Bits{1} << width) - 1;
    // The first of each run leads a pair; only runs of one or two are
    // whole pairs, and a longer run stops the block at its third byte.
    const Bits backslashPairs = backslashes & ~(backslashes << 1);
    const Bits percentPairs = percents & ~(percents << 1);
    const Bits afterBackslash = backslashPairs << 1;
    const Bits afterPercent = percentPairs << 1;
    const Bits odd = ((backslashes & ~(backslashPairs | afterBackslash)) |
                      (percents & ~(percentPairs | afterPercent)) | (afterBackslash & ~(backslashes | quotes)) |
                      (afterPercent & ~percents) | (quotes & ~afterBackslash) | lineFeeds) &
                     all;
    unsigned taken = odd != 0 ? static_cast<unsigned>(_tzcnt_u64(odd)) : width;
    const Bits leaders = backslashPairs | percentPairs;
    // A pair whose second byte is not taken is left whole to the next step.
    if (taken > 0 && (leaders >> (taken - 1) & 1) != 0) {
        --taken;
    }
    const Bits window = taken == sizeof(Bits) * 8 ? ~Bits{0} : (Bits{1} << taken) - 1;
    return {static_cast<Bits>((leaders & window) | ~window), taken};
}

}  // namespace varnelle::vector::avx2
