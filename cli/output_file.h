#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "file_system.h"

namespace varnelle::cli {

// Where the result goes: standard output for an empty path, else the file.
// A regular file is first compared with what comes: while the two agree
// nothing is written, and a file that already holds exactly the result is
// left as it is, its time too, so that a build does not remake what
// depends on it. Once they differ (or for a new file) the result goes to a
// temporary file beside it, which replaces it only once everything is
// written (a FileReplacement), so that a failed or interrupted run leaves
// no half-written file; a device or pipe is written directly.
class OutputFile {
public:
    enum class Mode {
        kWrite,
        kCompare,  // only compare with the file; nothing is written
    };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with Error() telling why, when it cannot be written (or, to
    // compare, read).
    bool Open(const std::filesystem::path& path, Mode mode = Mode::kWrite);
    bool Write(std::string_view bytes);
    // Makes the output final; false, with Error(), when that fails.
    bool Commit();
    // Drops whatever was written to a file, as the run failed.
    void Abandon();
    // The file at path is known to hold the result already: nothing is
    // written, and it need not be opened.
    void LeaveAsItIs(const std::string& path) {
        name_ = path;
        existed_ = true;
        unchanged_ = true;
    }

    // After Commit: whether the file held the result already.
    bool Unchanged() const { return unchanged_; }
    // Whether there was a file to compare with.
    bool Existed() const { return existed_; }
    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(int errorNumber);
    bool StartWriting();
    bool CopyMatchedStart();
    bool CompareWithExisting(std::string_view bytes);
    bool CloseFile();
    void CloseExisting();

    Mode mode_ = Mode::kWrite;
    std::filesystem::path path_;
    FileReplacement replacement_;
    bool replacing_ = false;
    std::FILE* file_ = nullptr;  // standard output or a device
    bool ownsFile_ = false;
    std::FILE* existing_ = nullptr;  // the file being compared with, while it agrees
    std::uint64_t matched_ = 0;      // how many of its first bytes agree
    std::string existingPiece_;      // where its next bytes are read to compare
    bool existed_ = false;
    bool unchanged_ = false;
    std::string name_;  // the path, or "standard output"
    std::string error_;
};

}  // namespace varnelle::cli
