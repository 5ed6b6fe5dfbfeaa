#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "flash_problem.h"
#include "text_sink.h"

namespace varnelle::flash {

// The C name a file's gzip array gets when none is given:
// "data/index.html" -> "index_html_gz".
std::string GzipArrayName(std::string_view fileName);

// Writes the fragment that defines the gzip stream in flash,
// "const unsigned char NAME[] PROGMEM", with "const unsigned int NAME_len";
// false when the sink stops.
bool WriteGzipArray(const std::string& name, std::string_view stream, const TextSink& sink);

// The fragment of a whole file into text, named after the file; false, with
// problem, when it cannot be made.
bool MakeGzipArrayOfFile(const std::filesystem::path& file, std::string& text, FlashProblem& problem);

}  // namespace varnelle::flash
