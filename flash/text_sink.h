#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnelle::flash {

// Where a flash form's text goes, a piece at a time, so that the text of a
// large file (five times its bytes) need never be held whole. A sink that
// returns false stops the writing.
using TextSink = std::function<bool(std::string_view piece)>;

// A sink that appends to the text.
TextSink AppendTo(std::string& text);

// The bytes as the body of a C array initializer, as AppendByteList
// makes it, in pieces.
bool WriteByteList(const TextSink& sink, std::string_view bytes);

}  // namespace varnelle::flash
