#pragma once

#include "command_line.h"
#include "source_file.h"

namespace varnelle::cli {

// --gzip: the open input's exact bytes as a gzip stream in a C array in
// flash. Returns the exit status.
int RunGzipArray(const Options& options, SourceFile& input);

// --bundle DIR: every file of a web folder in one header. Returns the exit
// status.
int RunWebBundle(const Options& options);

}  // namespace varnelle::cli
