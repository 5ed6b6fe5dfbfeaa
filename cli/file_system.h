#pragma once

// The few file calls that differ between Windows and other systems.

#include <cstdio>
#include <string>

namespace varnelle::cli {

enum class PathKind { kMissing, kRegularFile, kFolder, kOther };

// What is at the path, following a symbolic link.
PathKind KindOfPath(const std::string& path);

// Bytes pass through the stream untouched, with no CR added before LF on
// systems that would add it.
void UseBinaryMode(std::FILE* stream);

// Moves the file at from over to, replacing what is there; false (errno
// set) when it cannot.
bool RenameOver(const std::string& from, const std::string& to);

}  // namespace varnelle::cli
