#pragma once

#include <filesystem>

namespace varnelle::cli {

// While armed with a path, a run ended from outside (Ctrl-C, a termination
// signal, the console window closed) removes that file before it ends, so
// that no half-written file is left behind. Arming again replaces the path;
// an empty path disarms.
void RemoveOnInterrupt(const std::filesystem::path& path);

}  // namespace varnelle::cli
