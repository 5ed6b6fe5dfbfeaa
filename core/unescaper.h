#pragma once

#include <string_view>

namespace varnelle {

// Undoes the escaping of a statement's quoted text: \\ and \" give one byte
// each, and so does %% where percent signs are doubled. Writes at out, which
// has room for text.size() bytes, and returns the end of what it wrote;
// nullptr, for text that no escaping writes (a lone quote, backslash or
// percent sign, or any other escape).
char* UnescapeText(char* out, std::string_view text, bool doublesPercent);

}  // namespace varnelle
