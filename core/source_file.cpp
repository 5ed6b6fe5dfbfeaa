#include "source_file.h"

#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace varnelle {

namespace {

// Some systems open a folder for reading and fail only at the first read;
// Windows refuses it with the reason of a locked file.
#ifdef _WIN32
bool IsFolder(const char* path) {
    struct _stat64 status;
    return _stat64(path, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFDIR;
}

bool IsFolder(const wchar_t* path) {
    struct _stat64 status;
    return _wstat64(path, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFDIR;
}

std::FILE* OpenForReading(const wchar_t* path) {
    return _wfopen(path, L"rb");
}
#else
bool IsFolder(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}
#endif

std::FILE* OpenForReading(const char* path) {
    return std::fopen(path, "rb");
}

}  // namespace

void UseBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

SourceFile::~SourceFile() {
    Close();
}

bool SourceFile::Open(const std::string& path) {
    return OpenPath(path.c_str());
}

#ifdef _WIN32
bool SourceFile::Open(const std::wstring& path) {
    return OpenPath(path.c_str());
}
#endif

template <typename Char>
bool SourceFile::OpenPath(const Char* path) {
    Close();
    if (IsFolder(path)) {
        error_ = EISDIR;
        return false;
    }
    errno = 0;
    file_ = OpenForReading(path);
    if (!file_) {
        error_ = errno != 0 ? errno : ENOENT;
        return false;
    }
    ownsFile_ = true;
    // The blocks are big already; a stream buffer would only copy them.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

void SourceFile::OpenStandardInput() {
    Close();
    file_ = stdin;
    UseBinaryMode(file_);
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

void SourceFile::Close() {
    if (file_ && ownsFile_) {
        std::fclose(file_);
    }
    file_ = nullptr;
    ownsFile_ = false;
    error_ = 0;
}

std::string_view SourceFile::ReadBlock() {
    if (!file_ || error_ != 0) {
        return {};
    }
    if (!block_) {
        block_.reset(new char[kReadBlock]);  // left unset: every byte read is written first
    }
    errno = 0;
    const std::size_t got = std::fread(block_.get(), 1, kReadBlock, file_);
    if (got == 0 && std::ferror(file_)) {
        error_ = errno != 0 ? errno : EIO;
    }
    return std::string_view(block_.get(), got);
}

int SourceFile::Descriptor() const {
    return file_ ? fileno(file_) : -1;
}

}  // namespace varnelle
