#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "flash_problem.h"
#include "gzip_stream.h"
#include "text_sink.h"

namespace varnelle::flash {

// The C name a file's gzip array gets when none is given:
// "data/index.html" -> "index_html_gz".
std::string GzipArrayName(std::string_view fileName);

// The stream a gzip array holds; false, with problem, when it cannot be made.
bool GzipArrayStream(std::string_view bytes, GzipEffort effort, std::string& stream, FlashProblem& problem);

// Writes the fragment that defines the stream in flash,
// "const unsigned char NAME[] PROGMEM", with "const unsigned int NAME_len";
// false when the sink stops.
bool WriteGzipArray(const std::string& name, std::string_view stream, const TextSink& sink);

// The fragment of the bytes into text; false, with problem, when the bytes
// cannot be made one.
bool MakeGzipArray(std::string_view bytes, const std::string& name, std::string& text, FlashProblem& problem);

// The same of a whole file; an empty name takes the one made from its name.
bool MakeGzipArrayOfFile(const std::filesystem::path& file, const std::string& name, std::string& text,
                         FlashProblem& problem);

}  // namespace varnelle::flash
