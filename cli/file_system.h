#pragma once

// The few file calls that differ between Windows and other systems. Paths
// are the program's UTF-8 text (see path_text.h).

#include <cstdio>
#include <string>

namespace varnelle::cli {

enum class PathKind { kMissing, kRegularFile, kFolder, kOther };

// What is at the path, following a symbolic link.
PathKind KindOfPath(const std::string& path);

// Creates (or empties) the file for writing in binary mode; on Windows
// others may delete it while it is open, so that an interrupted run can
// remove it. nullptr, errno set, when it cannot.
std::FILE* CreateForWriting(const std::string& path);

// Opens the file for reading in binary mode; nullptr, errno set, when it
// cannot.
std::FILE* OpenForReading(const std::string& path);

// The last bytes of the regular file, at most most of them; none for
// anything else or when it cannot be read.
std::string ReadFileEnd(const std::string& path, std::size_t most);

// Opens a device such as /dev/null for writing; nullptr, errno set, when
// it cannot.
std::FILE* OpenDeviceForWriting(const std::string& path);

// The errno value for a write on stream that failed; a pipe whose reader
// has gone is EPIPE on every system.
int WriteErrorNumber();

// Whether the open file (its descriptor) and the path are one regular
// file, under any name.
bool IsSameFile(int descriptor, const std::string& path);

// Moves the file at from over to, replacing what is there; false (errno
// set) when it cannot.
bool RenameOver(const std::string& from, const std::string& to);

void RemoveFile(const std::string& path);

}  // namespace varnelle::cli
