#pragma once

#include <cstdint>
#include <cstring>

namespace varnelle {

// Scanning eight bytes at a time for a few special bytes, in plain C++ so
// that every compiler and both word sizes build it: most bytes of a page are
// ordinary, and a word with none of the special bytes is passed over at once.
namespace byte_scan {

using Word = std::uint64_t;

constexpr Word kOnes = 0x0101010101010101ULL;
constexpr Word kHighBits = 0x8080808080808080ULL;

constexpr Word Broadcast(unsigned char byte) {
    return kOnes * byte;
}

// Nonzero when a byte of word equals the byte broadcast in pattern.
constexpr Word Matches(Word word, Word pattern) {
    const Word x = word ^ pattern;
    return (x - kOnes) & ~x & kHighBits;
}

inline Word Load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

}  // namespace byte_scan

// The first byte in [begin, end) that is one of the given bytes, or end.
template <unsigned char... kSpecial>
const char* FindFirstOf(const char* begin, const char* end) {
    using namespace byte_scan;
    while (end - begin >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
        const Word word = Load(begin);
        if ((Matches(word, Broadcast(kSpecial)) | ...) != 0) {
            break;
        }
        begin += sizeof(Word);
    }
    for (; begin != end; ++begin) {
        const unsigned char byte = static_cast<unsigned char>(*begin);
        if (((byte == kSpecial) || ...)) {
            return begin;
        }
    }
    return end;
}

}  // namespace varnelle
