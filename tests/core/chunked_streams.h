// The streaming converter and decoder fed in chunks of a given size, their
// output gathered into one string, so tests can check that chunking
// changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "convert_style.h"

namespace varnelle::test {

// The statements of every line of the page bytes, each followed by LF; for
// the progmem style, the whole definition of name.
std::string ConvertInChunks(std::string_view bytes, ConvertMode mode, std::size_t blockSize,
                            std::string_view name = "page");

// The page the statements rebuild; nothing when a line is not a statement.
std::optional<std::string> DecodeInChunks(std::string_view statements, std::size_t blockSize);

}  // namespace varnelle::test
