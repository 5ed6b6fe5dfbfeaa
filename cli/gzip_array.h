#pragma once

#include "command_line.h"
#include "source_file.h"

namespace varnelle::cli {

// --gzip: reads the open input's exact bytes and writes a fragment that defines
// them as a gzip stream in flash, "const unsigned char NAME[] PROGMEM", with
// "const unsigned int NAME_len". Returns the exit status.
int RunGzipArray(const Options& options, SourceFile& input);

}  // namespace varnelle::cli
