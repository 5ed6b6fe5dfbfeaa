/*
 * Lists folders and classifies paths through Win32 calls, each path in long form, with errors as
 * system-category codes.
 */
#include "folder_entries.h"

#include <windows.h>

#include <string>

namespace varnelle::flash {

namespace fs = std::filesystem;

namespace {

std::error_code SystemError(DWORD code) {
    return std::error_code(static_cast<int>(code), std::system_category());
}

bool IsLink(const WIN32_FIND_DATAW& data) {
    // With the reparse attribute set, dwReserved0 holds the reparse tag; only symbolic links and
    // mount points count as links, and other reparse points fall through to their folder or file
    // attribute.
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

// Opens the file, through any link, only to ask about it, asks and closes
// it; false, with error, when it cannot be opened or gives no answer.
template <class Ask>
bool AskFile(const fs::path& path, std::error_code& error, Ask ask) {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file =
        CreateFileW(LongPathForm(path).c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool answered = file != INVALID_HANDLE_VALUE && ask(file);
    if (!answered) {
        error = SystemError(GetLastError());
    }
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    return answered;
}

}  // namespace

bool ReadFolder(const fs::path& folder, std::vector<FolderEntry>& entries, std::error_code& error) {
    WIN32_FIND_DATAW data;
    const std::wstring pattern = LongPathForm(folder).native() + L"\\*";
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        error = SystemError(GetLastError());
        return false;
    }
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") {
            // continue in a do-while jumps to the condition, so FindNextFileW still moves on.
            continue;
        }
        const EntryKind kind = IsLink(data)                                        ? EntryKind::kLink
                               : (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::kFolder
                                                                                    : EntryKind::kFile;
        entries.push_back({folder / name, kind});
    } while (FindNextFileW(find, &data));
    // Read before FindClose, which could change it; ERROR_NO_MORE_FILES is the normal end.
    const DWORD ended = GetLastError();
    FindClose(find);
    if (ended != ERROR_NO_MORE_FILES) {
        error = SystemError(ended);
        return false;
    }
    return true;
}

bool KindAt(const fs::path& path, EntryKind& kind, std::error_code& error) {
    const PathKind found = KindOfPath(LongPathForm(path), error);
    kind = found == PathKind::kFolder        ? EntryKind::kFolder
           : found == PathKind::kRegularFile ? EntryKind::kFile
                                             : EntryKind::kOther;
    // Only a missing path gives false; anything not a folder or regular file is kOther.
    return found != PathKind::kMissing;
}

bool FinalPath(const fs::path& path, fs::path& final, EntryKind& kind, std::error_code& error) {
    // The longest path there is, so that one call does.
    std::wstring text(32768, L'\0');
    DWORD length = 0;
    const bool found = AskFile(path, error, [&text, &length](HANDLE file) {
        length = GetFinalPathNameByHandleW(file, text.data(), static_cast<DWORD>(text.size()), 0);
        // On success the length excludes the NUL; a buffer too small returns a larger length,
        // which this test rejects.
        return length != 0 && length < text.size();
    });
    if (!found) {
        return false;
    }
    text.resize(length);
    final = text;
    return KindAt(final, kind, error);
}

}  // namespace varnelle::flash
