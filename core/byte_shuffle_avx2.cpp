#include "block_steps.h"

#ifdef VARNELLE_BLOCK_STEPS

#include <cstdint>

#include <immintrin.h>

#include "block_step_parts.h"
#include "quoted_block.h"

#include "avx2_target.h"

namespace varnelle::avx2 {

using namespace block_steps;

namespace {

// The places of the 32 bytes that equal byte.
VARNELLE_AVX2_TARGET
std::uint32_t Places(__m256i bytes, char byte) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(byte))));
}

// The shuffle that gathers the kept bytes of the eighths of a block whose
// dropped bytes are low (in each half's low eight) and high.
VARNELLE_AVX2_TARGET
__m256i GatherShuffle(std::uint32_t low, std::uint32_t high) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(kGathers[high].from.data()),
                               reinterpret_cast<const __m128i*>(kGathers[low].from.data()));
}

// Writes the kept bytes of each eighth of a block, eight bytes each, in
// order: the first halves' low eights are in gathered, their high ones in
// gatheredHigh.
VARNELLE_AVX2_TARGET
char* WriteGathered(char* to, __m256i gathered, __m256i gatheredHigh, std::uint32_t dropped) {
    const __m128i eighths[4] = {_mm256_castsi256_si128(gathered), _mm256_castsi256_si128(gatheredHigh),
                                _mm256_extracti128_si256(gathered, 1), _mm256_extracti128_si256(gatheredHigh, 1)};
    for (unsigned eighth = 0; eighth < 4; ++eighth) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), eighths[eighth]);
        to += kGathers[dropped >> (8 * eighth) & 0xFF].size;
    }
    return to;
}

// Decodes as much of a block of 32 bytes of quoted text as is plain text
// and whole escape pairs in one step (see ReadQuotedBlock): writes it
// without the first byte of each pair at to, and returns how many bytes of
// in it took.
VARNELLE_AVX2_TARGET
unsigned DecodeBlock(char*& to, const char* in, bool doublesPercent) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const QuotedBlock<std::uint32_t> block = ReadQuotedBlock<std::uint32_t>(
        Places(bytes, '\\'), doublesPercent ? Places(bytes, '%') : 0, Places(bytes, '"'), Places(bytes, '\n'), 32);
    const std::uint32_t dropped = block.dropped;
    // Each half of the register is a half of the block; its high eight
    // bytes are moved down to be gathered apart.
    const __m256i gathered = _mm256_shuffle_epi8(bytes, GatherShuffle(dropped & 0xFF, dropped >> 16 & 0xFF));
    const __m256i gatheredHigh =
        _mm256_shuffle_epi8(_mm256_srli_si256(bytes, 8), GatherShuffle(dropped >> 8 & 0xFF, dropped >> 24));
    to = WriteGathered(to, gathered, gatheredHigh, dropped);
    return block.taken;
}

}  // namespace

VARNELLE_AVX2_TARGET
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines) {
    return DecodeStatementLines<32, DecodeBlock>(out, outEnd, text, longestLine, frames, lines);
}

}  // namespace varnelle::avx2

#endif
