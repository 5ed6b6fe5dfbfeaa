#pragma once

#include "command_line.h"
#include "source_file.h"

namespace varnelle::cli {

// Converts or decodes, as the options ask, from the open input to the
// output; returns the exit status, having told standard error why when it
// fails.
int RunPageStream(const Options& options, SourceFile& input);

}  // namespace varnelle::cli
