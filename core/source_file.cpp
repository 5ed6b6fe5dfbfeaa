#include "source_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varnelle {

namespace {

#ifndef _WIN32
// Windows refuses to open a folder as a file; POSIX opens it for reading.
bool IsFolder(std::FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}
#endif

}  // namespace

SourceFile::~SourceFile() {
    Close();
}

bool SourceFile::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "rb");
#ifndef _WIN32
    if (file_ && IsFolder(file_)) {
        Close();
    }
#endif
    return file_ != nullptr;
}

void SourceFile::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

std::size_t SourceFile::Read(char* dest, std::size_t size) {
    return file_ ? std::fread(dest, 1, size, file_) : 0;
}

bool SourceFile::Failed() const {
    return file_ && std::ferror(file_);
}

}  // namespace varnelle
