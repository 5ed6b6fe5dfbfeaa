/*
 * Lists folders and classifies paths with std::filesystem, reporting each failure as an
 * error_code.
 */
#include "folder_entries.h"

namespace varnelle::flash {

namespace fs = std::filesystem;

namespace {

EntryKind KindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return EntryKind::kFile;
    case fs::file_type::directory:
        return EntryKind::kFolder;
    case fs::file_type::symlink:
        return EntryKind::kLink;
    case fs::file_type::fifo:
        return EntryKind::kPipe;
    case fs::file_type::socket:
        return EntryKind::kSocket;
    case fs::file_type::block:
    case fs::file_type::character:
        return EntryKind::kDevice;
    default:
        return EntryKind::kOther;
    }
}

}  // namespace

bool ReadFolder(const fs::path& folder, std::vector<FolderEntry>& entries, std::error_code& error) {
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // symlink_status describes a link itself, so it is not followed here.
        const fs::file_status status = entry->symlink_status(error);
        if (error) {
            return false;
        }
        if (status.type() == fs::file_type::not_found) {
            // Gone between listing and looking: not to be left out unsaid.
            error = std::make_error_code(std::errc::no_such_file_or_directory);
            return false;
        }
        entries.push_back({entry->path(), KindOf(status.type())});
    }
    return !error;
}

bool KindAt(const fs::path& path, EntryKind& kind, std::error_code& error) {
    const fs::file_status status = fs::status(path, error);
    // A missing path ends as an error whether or not status itself reported one.
    if (!error && status.type() == fs::file_type::not_found) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    kind = KindOf(status.type());
    return !error;
}

bool FinalPath(const fs::path& path, fs::path& final, EntryKind& kind, std::error_code& error) {
    // canonical resolves every link and fails for a path that is not there; the kind is then read
    // at the result.
    final = fs::canonical(path, error);
    return !error && KindAt(final, kind, error);
}

}  // namespace varnelle::flash
