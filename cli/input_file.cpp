#include "input_file.h"

#include <cerrno>

#include "error_reason.h"
#include "file_system.h"

namespace varnelle::cli {

InputFile::~InputFile() {
    if (ownsFile_) {
        std::fclose(file_);
    }
}

bool InputFile::Open(const std::string& path) {
    if (path == "-") {
        name_ = "standard input";
        file_ = stdin;
        UseBinaryMode(file_);
        Unbuffer();
        return true;
    }
    name_ = path;
    // Some systems open a folder for reading and fail only at the first read.
    if (KindOfPath(path) == PathKind::kFolder) {
        error_ = ErrorReason(EISDIR);
        return false;
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        error_ = ErrorReason(errno);
        return false;
    }
    ownsFile_ = true;
    Unbuffer();
    return true;
}

// The reads come big already; a stream buffer would only split each in two.
void InputFile::Unbuffer() {
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

bool InputFile::IsFileAt(const std::string& path) const {
    return file_ && IsSameFile(file_, path);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    errno = 0;
    const std::size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_)) {
        error_ = ErrorReason(errno);
    }
    return got;
}

}  // namespace varnelle::cli
