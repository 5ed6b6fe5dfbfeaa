#include "file_system.h"

#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace varnelle::cli {

PathKind KindOfPath(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return PathKind::kMissing;
    }
    if ((status.st_mode & S_IFMT) == S_IFDIR) {
        return PathKind::kFolder;
    }
    return (status.st_mode & S_IFMT) == S_IFREG ? PathKind::kRegularFile : PathKind::kOther;
}

void UseBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // rename does not replace an existing file on Windows.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return true;
    }
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace varnelle::cli
