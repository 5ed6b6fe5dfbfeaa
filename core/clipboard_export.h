#pragma once

#include <string>
#include <vector>

#include "source_reader.h"

namespace varnelle {

// The selected entries in list order, each followed by one LF. An entry
// past the end of selected is not selected.
std::string JoinSelectedLines(const LineList& entries, const std::vector<bool>& selected);

}  // namespace varnelle
