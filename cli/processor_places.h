#pragma once

#include <vector>

namespace varnelle::cli {

// The processors this process may run on, by number, the one the calling
// thread is on first; empty where the system does not tell.
std::vector<int> AllowedProcessors();

// Keeps the calling thread on one processor from now on; does nothing
// where the system does not allow it.
void KeepThreadOn(int processor);

}  // namespace varnelle::cli
