// Appends little-endian fields to a byte buffer, the byte order of every
// Windows file header.
#pragma once

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void PutByte(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

inline void PutWord(Bytes& out, unsigned value) {
    PutByte(out, value);
    PutByte(out, value >> 8);
}

inline void PutDword(Bytes& out, std::uint32_t value) {
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// Rows of a device-independent bitmap are padded to whole 32-bit words.
inline int RowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}
