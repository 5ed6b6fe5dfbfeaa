#pragma once

#include <string>
#include <vector>

namespace varnelle::cli {

// The text of a make-style dependency file: "target: input ..." on one
// line, then "input:" for each input, as gcc -MP writes them, so that make
// and Ninja take a deleted input as a reason to remake the target rather
// than as an error. Paths are the program's UTF-8 text. False, with
// problemPath, for a path no such file can name (one holding a line break).
bool DepFileText(const std::string& target, const std::vector<std::string>& inputs, std::string& text,
                 std::string& problemPath);

}  // namespace varnelle::cli
