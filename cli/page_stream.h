#pragma once

#include "command_line.h"

namespace varnelle::cli {

// Converts or decodes, as the options ask, from the input to the output;
// returns the exit status, having told standard error why when it fails.
int RunPageStream(const Options& options);

}  // namespace varnelle::cli
