#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnelle::flash {

// Whether an array of that many bytes can be written with its size as an
// unsigned int, 32 bits on the boards that can hold such arrays.
inline bool FitsOneArray(std::size_t size) {
    return (static_cast<std::uint64_t>(size) >> 32) == 0;
}

// Appends the bytes as the body of a C array initializer: lines of
// "  0x1f,0x8b,..." each ending in a line feed, kByteListLineBytes bytes a
// line, so that pieces of a multiple of that give the same text as the whole.
constexpr std::size_t kByteListLineBytes = 16;
void AppendByteList(std::string& out, std::string_view bytes);

}  // namespace varnelle::flash
