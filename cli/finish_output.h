#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "output_file.h"

namespace varnelle::cli {

// --check only compares the output with its file.
OutputFile::Mode OutputModeOf(const Options& options);

// The one input file a run reads, for its depfile: none for standard input.
std::vector<std::string> InputsOf(const Options& options);

// Ends a run whose output is all written: makes it final, with the depfile
// that lists inputs (paths in the program's text) when one is asked for;
// the depfile is made first and the output is left alone when it cannot
// be, so that the two stay in step. With --check it only tells whether the
// file held the output already. Returns the exit status.
int FinishOutput(const Options& options, OutputFile& output, const std::vector<std::string>& inputs);

}  // namespace varnelle::cli
