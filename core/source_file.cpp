#include "source_file.h"

#include <cerrno>

#include "file_system.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace varnelle {

void UseBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

SourceFile::~SourceFile() {
    Close();
}

bool SourceFile::Open(const std::filesystem::path& path) {
    Close();
    // Some systems open a folder for reading and fail only at the first
    // read; Windows refuses it with the reason of a locked file.
    if (KindOfPath(path) == PathKind::kFolder) {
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
