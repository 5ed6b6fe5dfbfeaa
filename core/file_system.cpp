#include "file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace varnelle {

namespace fs = std::filesystem;

namespace {

// Appended to the target's whole path, so the temporary file sits beside the target in its folder.
constexpr char kTemporarySuffix[] = ".varnelle-part";

}  // namespace

#ifdef _WIN32

std::error_code LastSystemError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// Errors outside the system category, such as generic errno codes, pass through unchanged. System
// codes map to the nearest errno, and any code not listed gives EIO; ERROR_SHARING_VIOLATION, for
// example, gives EACCES and so reads as permission denied.
int ErrnoOf(const std::error_code& error) {
    if (error.category() != std::system_category()) {
        return error.value();
    }
    switch (static_cast<DWORD>(error.value())) {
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

namespace {

// The plain form reaches a file's path of up to MAX_PATH characters with its
// end; a folder's must leave room for a file name of 8.3.
constexpr std::size_t kLongestPlainPath = MAX_PATH - 12;

// "\\?\" paths, which the C++ library's path calls do not take apart
// as the system does, are used as they are.
bool IsLongForm(const fs::path& path) {
    // rfind at position 0 checks only the start, so a path with the prefix further in does not
    // count.
    return path.native().rfind(L"\\\\?\\", 0) == 0;
}

// Opens the file, through any link, only to ask about it.
HANDLE OpenToAsk(const fs::path& path) {
    // Access 0 with every sharing flag asks for no rights and leaves others free to read, write or
    // delete; the backup-semantics flag is what lets a folder be opened too.
    return CreateFileW(OpenablePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A failed open, a handle that is not a disk file, or a folder gives no identity. The file index
// joins its two halves, so high 1 and low 2 give 0x100000002.
std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace

// Any path that cannot be opened reads as missing, with the system's error telling why. One that
// opens but is not a disk file, or gives no information, is kOther.
PathKind KindOfPath(const fs::path& path, std::error_code& error) {
    const HANDLE handle = OpenToAsk(path);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastSystemError();
        return PathKind::kMissing;
    }
    BY_HANDLE_FILE_INFORMATION information;
    PathKind kind = PathKind::kOther;
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information)) {
        const bool folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        kind = folder ? PathKind::kFolder : PathKind::kRegularFile;
    }
    CloseHandle(handle);
    error.clear();
    return kind;
}

fs::path LongPathForm(const fs::path& path) {
    if (IsLongForm(path)) {
        return path;
    }
    std::error_code ignored;
    const std::wstring text = fs::absolute(path, ignored).lexically_normal().make_preferred().native();
    if (text.rfind(L"\\\\", 0) == 0) {
        return L"\\\\?\\UNC\\" + text.substr(2);
    }
    return L"\\\\?\\" + text;
}

// The long form is used only when the absolute path is longer than kLongestPlainPath; if absolute
// fails, the path is used as given.
fs::path OpenablePath(const fs::path& path) {
    if (IsLongForm(path)) {
        return path;
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return !error && absolute.native().size() > kLongestPlainPath ? LongPathForm(path) : path;
}

std::optional<FileIdentity> IdentityOf(const fs::path& path) {
    const HANDLE handle = OpenToAsk(path);
    const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    return identity;
}

// _get_osfhandle turns the C descriptor into the system handle; a negative descriptor gives no
// identity.
std::optional<FileIdentity> IdentityOfOpenFile(int descriptor) {
    return descriptor >= 0 ? IdentityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) : std::nullopt;
}

// Any earlier temporary file is abandoned first. The new one is created or truncated, and others
// may read or delete it but not write to it.
bool FileReplacement::Create(const fs::path& target) {
    Abandon();
    target_ = target;
    temporary_ = target;
    temporary_ += kTemporarySuffix;
    const HANDLE handle =
        CreateFileW(OpenablePath(temporary_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const std::error_code error = LastSystemError();
        temporary_.clear();
        return Fail(error);
    }
    // The handle becomes a C descriptor and then a FILE stream, so Write can use fwrite on both
    // systems. Once a step succeeds, its result owns the handle, so only the failing step's input
    // is closed.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
    } else if (!(file_ = _fdopen(descriptor, "wb"))) {
        _close(descriptor);
    }
    // The temporary file exists by now, so Abandon deletes it.
    if (!file_) {
        Abandon();
        return Fail(std::make_error_code(std::errc::io_error));
    }
    return true;
}

// A failed close abandons the temporary file, so a partial write never takes the target's place.
bool FileReplacement::Commit() {
    if (!Close()) {
        const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
        Abandon();
        return Fail(error);
    }
    // rename does not replace an existing file on Windows.
    if (!MoveFileExW(OpenablePath(temporary_).c_str(), OpenablePath(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::error_code error = LastSystemError();
        Abandon();
        return Fail(error);
    }
    // Clearing the path keeps the destructor's Abandon from deleting what is now the target.
    temporary_.clear();
    return true;
}

#else

std::error_code LastSystemError() {
    return std::error_code(errno, std::generic_category());
}

int ErrnoOf(const std::error_code& error) {
    return error.value();
}

// Both none and not_found count as missing. If status left no error, ENOENT is supplied so that
// kMissing always comes with a reason.
PathKind KindOfPath(const fs::path& path, std::error_code& error) {
    const fs::file_type type = fs::status(path, error).type();
    if (type == fs::file_type::none || type == fs::file_type::not_found) {
        if (!error) {
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        }
        return PathKind::kMissing;
    }
    error.clear();
    if (type == fs::file_type::directory) {
        return PathKind::kFolder;
    }
    return type == fs::file_type::regular ? PathKind::kRegularFile : PathKind::kOther;
}

// There is no long form here, so the path passes unchanged.
fs::path LongPathForm(const fs::path& path) {
    return path;
}

fs::path OpenablePath(const fs::path& path) {
    return path;
}

namespace {

// Only regular files get an identity, with device and inode standing for volume and number.
std::optional<FileIdentity> IdentityOfStatus(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const fs::path& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? IdentityOfStatus(status) : std::nullopt;
}

std::optional<FileIdentity> IdentityOfOpenFile(int descriptor) {
    struct stat status;
    return descriptor >= 0 && fstat(descriptor, &status) == 0 ? IdentityOfStatus(status) : std::nullopt;
}

bool FileReplacement::Create(const fs::path& target) {
    Abandon();
    target_ = target;
    temporary_ = target;
    temporary_ += kTemporarySuffix;
    errno = 0;
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) {
        const std::error_code error = LastSystemError();
        temporary_.clear();
        return Fail(error);
    }
    return true;
}

bool FileReplacement::Commit() {
    errno = 0;
    // rename replaces an existing target here and runs only after Close succeeds; either failure
    // removes the temporary file. Because errno was cleared, a failing call that set no code is
    // reported as EIO.
    if (!Close() || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
        Abandon();
        return Fail(error);
    }
    temporary_.clear();
    return true;
}

#endif

// On Windows, _wfopen is given the openable form, so long paths and wide names open.
std::FILE* OpenForReading(const fs::path& path) {
#ifdef _WIN32
    return _wfopen(OpenablePath(path).c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

PathKind KindOfPath(const fs::path& path) {
    std::error_code ignored;
    return KindOfPath(path, ignored);
}

// A missing identity never matches, so two paths that are not regular files give false.
bool SameFile(const fs::path& a, const fs::path& b) {
    const std::optional<FileIdentity> first = IdentityOf(a);
    return first && first == IdentityOf(b);
}

FileReplacement::~FileReplacement() {
    Abandon();
}

// Create must have succeeded first, since file_ is handed to fwrite as it is. A short write
// records errno, or EIO when the library set none.
bool FileReplacement::Write(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        return Fail(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    }
    return true;
}

// Close's result and any removal error are ignored, and the path is cleared so that a second call
// does nothing.
void FileReplacement::Abandon() {
    Close();
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(OpenablePath(temporary_), ignored);
        temporary_.clear();
    }
}

// file_ is set to null before fclose, so the stream is never closed twice, even when fclose fails.
bool FileReplacement::Close() {
    if (!file_) {
        return true;
    }
    std::FILE* file = std::exchange(file_, nullptr);
    return std::fclose(file) == 0;
}

// Stores the error for Error() and returns false, so callers can end with return Fail(...).
bool FileReplacement::Fail(std::error_code error) {
    error_ = error;
    return false;
}

}  // namespace varnelle
