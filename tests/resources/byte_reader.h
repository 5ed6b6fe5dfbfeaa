// Reads the little-endian fields of a resource in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace resources {

// A field that a resource holds either as a number or as a text.
struct NameOrOrdinal {
    bool isOrdinal = false;
    int ordinal = 0;
    std::wstring text;
};

class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes, std::size_t offset = 0)
        : bytes_(bytes), offset_(offset) {}

    std::uint8_t Byte();
    std::uint16_t Word();
    std::int16_t Short() { return static_cast<std::int16_t>(Word()); }
    std::uint32_t Dword();
    // A UTF-16 text up to its terminating NUL.
    std::wstring Text();
    // 0xFFFF and a number, or a text; 0 alone stands for an empty text.
    NameOrOrdinal NameOrNumber();
    void AlignToDword() { offset_ = (offset_ + 3) & ~static_cast<std::size_t>(3); }
    void Skip(std::size_t count) { offset_ += count; }

    std::size_t Offset() const { return offset_; }
    bool AtEnd() const { return offset_ >= bytes_.size(); }
    // True once a read went past the end; the values read then are 0.
    bool Overran() const { return overran_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t offset_;
    bool overran_ = false;
};

}  // namespace resources
