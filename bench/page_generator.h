#pragma once

#include <cstddef>
#include <string>

namespace varnelle::bench {

// Writes a web page of the given number of lines, the same bytes on every
// run: HTML, CSS and script text with quotes, backslashes, percent signs,
// tabs and UTF-8 text, lines of 0 to 127 bytes (64 on average) ending in LF.
// False when the file cannot be written.
bool WritePage(const std::string& path, std::size_t lineCount);

}  // namespace varnelle::bench
