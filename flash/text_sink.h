#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace varnelle::flash {

// Where a flash form's text goes, a piece at a time, so that the text of a
// large file (five times its bytes) need never be held whole. A sink that
// returns false stops the writing.
using TextSink = std::function<bool(std::string_view piece)>;

// Writes the bytes as the body of a C array initializer: lines of
// "  0x1f,0x8b,..." each ending in a line feed, kByteListLineBytes bytes a
// line, so that pieces of a multiple of that give the same text as the whole.
constexpr std::size_t kByteListLineBytes = 16;
bool WriteByteList(const TextSink& sink, std::string_view bytes);

}  // namespace varnelle::flash
