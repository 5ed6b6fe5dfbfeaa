#pragma once

// The few folder calls the bundle needs, on any system, beside those of
// file_system.h. On Windows they go through "\\?\" paths (LongPathForm),
// so that a folder whose paths pass 260 characters is listed and read like
// any other.

#include <filesystem>
#include <system_error>
#include <vector>

#include "file_system.h"

namespace varnelle::flash {

enum class EntryKind { kFile, kFolder, kLink, kPipe, kSocket, kDevice, kOther };

struct FolderEntry {
    std::filesystem::path path;  // the folder's path and the entry's name
    EntryKind kind;              // a link as a link, not what it leads to
};

// Every entry of the folder but "." and "..", in no set order.
bool ReadFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries, std::error_code& error);

// What is at the path, through any link: a file, a folder or something else.
bool KindAt(const std::filesystem::path& path, EntryKind& kind, std::error_code& error);

// The path with every link resolved, in one form for comparing, and what is
// there.
bool FinalPath(const std::filesystem::path& path, std::filesystem::path& final, EntryKind& kind,
               std::error_code& error);

}  // namespace varnelle::flash
