#pragma once

#include "command_line.h"

namespace varnelle::cli {

// --gzip: the input's exact bytes as a gzip stream in a C array in flash.
// Returns the exit status.
int RunGzipArray(const Options& options);

// --bundle DIR: every file of a web folder in one header. Returns the exit
// status.
int RunWebBundle(const Options& options);

}  // namespace varnelle::cli
