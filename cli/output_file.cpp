#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "error_reason.h"
#include "interrupt_cleanup.h"
#include "path_text.h"
#include "source_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnelle::cli {

namespace {

// The errno value for a write that failed; a pipe whose reader has gone is
// EPIPE on every system.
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

// A device such as /dev/null or NUL, which cannot be replaced by a file.
std::FILE* OpenDeviceForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

}  // namespace

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const std::filesystem::path& path, Mode mode) {
    mode_ = mode;
    if (path.empty()) {
        name_ = "standard output";
        file_ = stdout;
        UseBinaryMode(file_);
        std::setvbuf(file_, nullptr, _IONBF, 0);
        return true;
    }
    path_ = path;
    name_ = Utf8Text(path);
    const PathKind kind = KindOfPath(path);
    if (kind == PathKind::kFolder) {
        return Fail(EISDIR);
    }
    existed_ = kind != PathKind::kMissing;
    errno = 0;
    if (kind == PathKind::kRegularFile) {
        existing_ = OpenForReading(path);
        if (existing_) {
            return true;
        }
        // A file that cannot be read can still be replaced.
        return mode_ == Mode::kWrite ? StartWriting() : Fail(errno);
    }
    if (mode_ == Mode::kCompare) {
        return true;  // neither a missing file nor a device holds the result
    }
    if (kind == PathKind::kMissing) {
        return StartWriting();
    }
    file_ = OpenDeviceForWriting(path);
    if (!file_) {
        return Fail(errno);
    }
    ownsFile_ = true;
    // The chunks come big already; a stream buffer would only copy them.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

// From the first byte that differs on, the result goes to the temporary
// file, after the bytes that agreed.
bool OutputFile::StartWriting() {
    if (!replacement_.Create(path_)) {
        return Fail(ErrnoOf(replacement_.Error()));
    }
    RemoveOnInterrupt(replacement_.TemporaryPath());
    replacing_ = true;
    const bool copied = !existing_ || CopyMatchedStart();
    CloseExisting();
    return copied;
}

bool OutputFile::CopyMatchedStart() {
    errno = 0;
    if (std::fseek(existing_, 0, SEEK_SET) != 0) {
        return Fail(errno);
    }
    char block[1 << 16];
    for (std::uint64_t left = matched_; left > 0;) {
        const std::size_t size = left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
        if (std::fread(block, 1, size, existing_) != size) {
            return Fail(errno);
        }
        if (!Write(std::string_view(block, size))) {
            return false;
        }
        left -= size;
    }
    return true;
}

// True while the file's next bytes are these; the bytes are then taken as
// written.
bool OutputFile::CompareWithExisting(std::string_view bytes) {
    existingPiece_.resize(bytes.size());
    const std::size_t read = std::fread(existingPiece_.data(), 1, bytes.size(), existing_);
    if (read != bytes.size() || std::memcmp(existingPiece_.data(), bytes.data(), read) != 0) {
        return false;
    }
    matched_ += read;
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (replacing_) {
        return replacement_.Write(bytes) || Fail(ErrnoOf(replacement_.Error()));
    }
    if (file_) {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
            return Fail(WriteErrorNumber());
        }
        return true;
    }
    if (!existing_ || CompareWithExisting(bytes)) {
        return true;
    }
    if (std::ferror(existing_)) {
        return Fail(errno);
    }
    if (mode_ == Mode::kCompare) {
        CloseExisting();
        return true;
    }
    return StartWriting() && Write(bytes);
}

bool OutputFile::Commit() {
    // Everything agreed: the file is the result when it has no more bytes.
    if (existing_) {
        const bool ended = std::fgetc(existing_) == EOF && !std::ferror(existing_);
        if (ended || mode_ == Mode::kCompare) {
            unchanged_ = ended;
            CloseExisting();
            return true;
        }
        if (!StartWriting()) {
            return false;
        }
    }
    if (replacing_) {
        replacing_ = false;
        const bool committed = replacement_.Commit();
        RemoveOnInterrupt({});
        return committed || Fail(ErrnoOf(replacement_.Error()));
    }
    errno = 0;
    return CloseFile() || Fail(errno);
}

void OutputFile::Abandon() {
    CloseExisting();
    CloseFile();
    if (replacing_) {
        replacing_ = false;
        replacement_.Abandon();
        RemoveOnInterrupt({});
    }
}

void OutputFile::CloseExisting() {
    if (existing_) {
        std::fclose(existing_);
        existing_ = nullptr;
    }
}

bool OutputFile::Fail(int errorNumber) {
    if (error_.empty()) {
        error_ = ErrorReason(errorNumber != 0 ? errorNumber : EIO);
    }
    return false;
}

// Standard output is flushed rather than closed, so that its error shows.
bool OutputFile::CloseFile() {
    if (!file_) {
        return true;
    }
    std::FILE* file = file_;
    file_ = nullptr;
    if (!ownsFile_) {
        return std::fflush(file) == 0 && !std::ferror(file);
    }
    ownsFile_ = false;
    return std::fclose(file) == 0;
}

}  // namespace varnelle::cli
