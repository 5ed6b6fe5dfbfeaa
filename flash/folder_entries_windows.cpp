#include "folder_entries.h"

#include <windows.h>

#include <string>

namespace varnelle::flash {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

bool IsLink(const WIN32_FIND_DATAW& data) {
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

// Opened only to ask about the file, through any link.
HANDLE OpenToAsk(const fs::path& path) {
    return CreateFileW(OpenablePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool ReadFolder(const fs::path& folder, std::vector<FolderEntry>& entries, std::error_code& error) {
    WIN32_FIND_DATAW data;
    const std::wstring pattern = OpenablePath(folder).native() + L"\\*";
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        error = LastError();
        return false;
    }
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const EntryKind kind = IsLink(data)                                        ? EntryKind::kLink
                               : (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::kFolder
                                                                                    : EntryKind::kFile;
        entries.push_back({folder / name, kind});
    } while (FindNextFileW(find, &data));
    const DWORD ended = GetLastError();
    FindClose(find);
    if (ended != ERROR_NO_MORE_FILES) {
        error = std::error_code(static_cast<int>(ended), std::system_category());
        return false;
    }
    return true;
}

// What the handle's file is, and which one: its volume and number.
bool Identify(const fs::path& path, BY_HANDLE_FILE_INFORMATION& information, std::error_code& error) {
    const HANDLE file = OpenToAsk(path);
    const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &information);
    if (!known) {
        error = LastError();
    }
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    return known;
}

bool KindAt(const fs::path& path, EntryKind& kind, std::error_code& error) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!Identify(path, information, error)) {
        return false;
    }
    kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder : EntryKind::kFile;
    return true;
}

bool FinalPath(const fs::path& path, fs::path& final, EntryKind& kind, std::error_code& error) {
    const HANDLE file = OpenToAsk(path);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastError();
        return false;
    }
    // The longest path there is, so that one call does.
    std::wstring text(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, text.data(), static_cast<DWORD>(text.size()), 0);
    if (length == 0 || length >= text.size()) {
        error = LastError();
    }
    CloseHandle(file);
    if (length == 0 || length >= text.size()) {
        return false;
    }
    text.resize(length);
    final = text;
    return KindAt(final, kind, error);
}

bool SameFile(const fs::path& a, const fs::path& b) {
    BY_HANDLE_FILE_INFORMATION first;
    BY_HANDLE_FILE_INFORMATION second;
    std::error_code error;
    return Identify(a, first, error) && Identify(b, second, error) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// Absolute, with '\' only and no "." or "..", as a "\\?\" path must be.
fs::path OpenablePath(const fs::path& path) {
    const std::wstring text = fs::absolute(path).lexically_normal().make_preferred().native();
    if (text.rfind(L"\\\\?\\", 0) == 0) {
        return text;
    }
    if (text.rfind(L"\\\\", 0) == 0) {
        return L"\\\\?\\UNC\\" + text.substr(2);
    }
    return L"\\\\?\\" + text;
}

}  // namespace varnelle::flash
