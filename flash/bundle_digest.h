#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flash_problem.h"
#include "web_folder.h"

namespace varnelle::flash {

// The header's last line records what it was made from: the converter's
// version, a digest of the options and of every file's URL path and bytes,
// and the bytes it puts in AVR flash (what its warning tells). A later run
// that finds the same version and digest there knows the header would come
// out the same, and spares the compressing.

// The digest of the serving code, of options (every option that shapes the
// header, as text) and of the files; false, with problem, when a file
// cannot be read.
bool DigestOfInputs(const std::vector<WebFile>& files, std::string_view options, std::uint64_t& digest,
                    FlashProblem& problem);

// The line, with its line feed.
std::string DigestLine(std::uint64_t digest, unsigned long flashBytes);

// Whether headerEnd, the last bytes of a header, ends with the line of this
// version and digest; flashBytes gets what it recorded.
bool EndsWithDigestLine(std::string_view headerEnd, std::uint64_t digest, unsigned long& flashBytes);

}  // namespace varnelle::flash
