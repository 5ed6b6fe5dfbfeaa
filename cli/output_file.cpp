#include "output_file.h"

#include <cerrno>
#include <cstdio>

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

bool OutputFile::Open(const std::filesystem::path& path) {
    if (path.empty()) {
        name_ = "standard output";
        stream_ = stdout;
        UseBinaryMode(stream_);
        // The chunks come big already; a stream buffer would only copy them.
        std::setvbuf(stream_, nullptr, _IONBF, 0);
        return true;
    }
    name_ = Utf8Text(path);
    const PathKind kind = KindOfPath(path);
    if (kind == PathKind::kFolder) {
        return Fail(EISDIR);
    }
    if (kind == PathKind::kOther) {
        errno = 0;
        stream_ = OpenDeviceForWriting(path);
        if (!stream_) {
            return Fail(errno);
        }
        ownsStream_ = true;
        std::setvbuf(stream_, nullptr, _IONBF, 0);
        return true;
    }
    if (!replacement_.Create(path)) {
        return Fail(ErrnoOf(replacement_.Error()));
    }
    RemoveOnInterrupt(replacement_.TemporaryPath());
    replacing_ = true;
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (replacing_) {
        return replacement_.Write(bytes) || Fail(ErrnoOf(replacement_.Error()));
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        return Fail(WriteErrorNumber());
    }
    return true;
}

bool OutputFile::Commit() {
    if (replacing_) {
        replacing_ = false;
        const bool committed = replacement_.Commit();
        RemoveOnInterrupt({});
        return committed || Fail(ErrnoOf(replacement_.Error()));
    }
    errno = 0;
    return CloseStream() || Fail(errno);
}

void OutputFile::Abandon() {
    CloseStream();
    if (replacing_) {
        replacing_ = false;
        replacement_.Abandon();
        RemoveOnInterrupt({});
    }
}

bool OutputFile::Fail(int errorNumber) {
    if (error_.empty()) {
        error_ = ErrorReason(errorNumber != 0 ? errorNumber : EIO);
    }
    return false;
}

// Standard output is flushed rather than closed, so that its error shows.
bool OutputFile::CloseStream() {
    if (!stream_) {
        return true;
    }
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (!ownsStream_) {
        return std::fflush(stream) == 0 && !std::ferror(stream);
    }
    ownsStream_ = false;
    return std::fclose(stream) == 0;
}

}  // namespace varnelle::cli
