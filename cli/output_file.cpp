#include "output_file.h"

#include <cerrno>
#include <cstdio>

#include "error_reason.h"
#include "file_system.h"
#include "interrupt_cleanup.h"
#include "source_file.h"

namespace varnelle::cli {

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const std::string& path) {
    if (path.empty()) {
        name_ = "standard output";
        file_ = stdout;
        UseBinaryMode(file_);
    } else {
        name_ = path;
        const PathKind kind = KindOfPath(path);
        if (kind == PathKind::kFolder) {
            return Fail(EISDIR);
        }
        errno = 0;
        if (kind == PathKind::kOther) {
            file_ = OpenDeviceForWriting(path);  // a device such as /dev/null cannot be replaced by a file
        } else {
            tempPath_ = path + ".varnelle-part";
            RemoveOnInterrupt(tempPath_);
            file_ = CreateForWriting(tempPath_);
        }
        if (!file_) {
            const int error = errno;
            ForgetTempFile();
            return Fail(error);
        }
        ownsFile_ = true;
    }
    // The chunks come big already; a stream buffer would only copy them.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        return Fail(WriteErrorNumber());
    }
    return true;
}

bool OutputFile::Commit() {
    errno = 0;
    if (!CloseFile()) {
        return Fail(errno);
    }
    if (!tempPath_.empty()) {
        if (!RenameOver(tempPath_, name_)) {
            return Fail(errno);
        }
        ForgetTempFile();
    }
    return true;
}

void OutputFile::Abandon() {
    CloseFile();
    if (!tempPath_.empty()) {
        RemoveFile(tempPath_);
        ForgetTempFile();
    }
}

void OutputFile::ForgetTempFile() {
    RemoveOnInterrupt("");
    tempPath_.clear();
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
