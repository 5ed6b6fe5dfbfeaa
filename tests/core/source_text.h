// Reading a page held in memory, for tests that need no file.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

#include "source_reader.h"

namespace varnelle::test {

// The page of a file's raw bytes, fed to the reading rules in blocks of
// the given size.
SourcePage ReadSourceText(std::string_view rawBytes, std::size_t blockSize = std::numeric_limits<std::size_t>::max());

}  // namespace varnelle::test
