#pragma once

#include <string>
#include <vector>

#include "source_reader.h"

namespace varnelle {

// The selected entries in list order, each followed by one LF.
std::string JoinSelectedLines(const LineList& entries, const std::vector<bool>& selected);

}  // namespace varnelle
