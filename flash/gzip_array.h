#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "flash_problem.h"

namespace varnelle::flash {

// The C name a file's gzip array gets when none is given:
// "data/index.html" -> "index_html_gz".
std::string GzipArrayName(std::string_view fileName);

// A fragment that defines the bytes as a gzip stream in flash,
// "const unsigned char NAME[] PROGMEM", with "const unsigned int NAME_len".
// False, with problem, when the bytes cannot be.
bool MakeGzipArray(std::string_view bytes, const std::string& name, std::string& text, FlashProblem& problem);

// The same of a whole file; an empty name takes the one made from its name.
bool MakeGzipArrayOfFile(const std::filesystem::path& file, const std::string& name, std::string& text,
                         FlashProblem& problem);

}  // namespace varnelle::flash
