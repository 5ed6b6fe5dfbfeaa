/*
 * Wraps the file operations whose calls differ by platform. On Windows, paths go through
 * PathFromArgument to the wide Win32 and C runtime calls, and Win32 error codes are mapped to
 * errno values. Elsewhere the UTF-8 path goes straight to the C library and stat. Either way,
 * callers get C FILE streams and errno.
 */
#include "file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "path_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace varnelle::cli {

#ifdef _WIN32

namespace {

int ErrnoOf(DWORD error) {
    // Maps the Win32 errors that callers tell apart to errno values; every other error reads as
    // EIO.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// The volume and the file's number on it, for a file on a disk.
bool IdentityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& identity) {
    // Only an open disk file that is not a folder yields an identity, so pipes, consoles and
    // folders make IsSameFile answer false.
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(handle, &identity) &&
           (identity.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

#endif

PathKind KindOfPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(PathFromArgument(path), error).type();
    // fs::status reports a failed lookup as type none, so a path that cannot be examined counts as
    // missing.
    if (type == fs::file_type::none || type == fs::file_type::not_found) {
        return PathKind::kMissing;
    }
    if (type == fs::file_type::directory) {
        return PathKind::kFolder;
    }
    return type == fs::file_type::regular ? PathKind::kRegularFile : PathKind::kOther;
}

std::FILE* CreateForWriting(const std::string& path) {
#ifdef _WIN32
    // The file is opened for writing only, and CREATE_ALWAYS empties an existing one. Sharing read
    // access lets other processes read the file while it is being written.
    const HANDLE handle =
        CreateFileW(PathFromArgument(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return nullptr;
    }
    // Once this call succeeds the descriptor owns the handle; if it fails the handle is still
    // ours, so it is closed by hand.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        errno = EIO;
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (!file) {
        _close(descriptor);
        errno = EIO;
    }
    return file;
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

std::FILE* OpenForReading(const std::string& path) {
#ifdef _WIN32
    return _wfopen(PathFromArgument(path).c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

std::string ReadFileEnd(const std::string& path, std::size_t most) {
    if (KindOfPath(path) != PathKind::kRegularFile) {
        return {};
    }
    std::FILE* file = OpenForReading(path);
    if (!file) {
        return {};
    }
    // A file shorter than most is read from its start.
    if (std::fseek(file, -static_cast<long>(most), SEEK_END) != 0) {
        std::fseek(file, 0, SEEK_SET);
    }
    // The buffer holds most bytes and is shrunk to what fread returned, so a shorter file gives
    // fewer bytes.
    std::string bytes(most, '\0');
    bytes.resize(std::fread(bytes.data(), 1, most, file));
    std::fclose(file);
    return bytes;
}

std::FILE* OpenDeviceForWriting(const std::string& path) {
#ifdef _WIN32
    return _wfopen(PathFromArgument(path).c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

int WriteErrorNumber() {
#ifdef _WIN32
    // The C runtime calls a write to a pipe whose reader has gone an
    // invalid argument; the system tells which.
    switch (GetLastError()) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        return EPIPE;
    default:
        break;
    }
#endif
    return errno;
}

bool IsSameFile(int descriptor, const std::string& path) {
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION opened;
    // A negative descriptor, or one that is not a disk file, gives false before the path is ever
    // opened.
    if (descriptor < 0 || !IdentityOf(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), opened)) {
        return false;
    }
    // Opened for neither reading nor writing: only to ask which file it is.
    const HANDLE named =
        CreateFileW(PathFromArgument(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION other;
    const bool known = IdentityOf(named, other);
    if (named != INVALID_HANDLE_VALUE) {
        CloseHandle(named);
    }
    // The volume serial number and the 64-bit file index together identify one file, so two hard
    // links to it match.
    return known && opened.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           opened.nFileIndexHigh == other.nFileIndexHigh && opened.nFileIndexLow == other.nFileIndexLow;
#else
    struct stat opened;
    struct stat other;
    // Device and inode identify the file, and both sides must be regular files, so a device or a
    // pipe never matches.
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &other) == 0 && S_ISREG(opened.st_mode) &&
           S_ISREG(other.st_mode) && opened.st_dev == other.st_dev && opened.st_ino == other.st_ino;
#endif
}

bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // rename does not replace an existing file on Windows.
    if (MoveFileExW(PathFromArgument(from).c_str(), PathFromArgument(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return true;
    }
    errno = ErrnoOf(GetLastError());
    return false;
#else
    // POSIX rename replaces an existing target in one step and sets errno on failure.
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    // Any failure is absorbed by the error_code, so nothing is thrown or reported.
    std::filesystem::remove(PathFromArgument(path), ignored);
}

}  // namespace varnelle::cli
