#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace varnelle::cli {

// Where the result goes: standard output for an empty path, else the file.
// A regular file (or a new one) is written as a temporary file beside it
// that replaces it only once everything is written, so a failed or
// interrupted run leaves no half-written file; a device or pipe is written
// directly.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with Error() telling why, when it cannot be written.
    bool Open(const std::string& path);
    bool Write(std::string_view bytes);
    // Makes the output final; false, with Error(), when that fails.
    bool Commit();
    // Drops whatever was written to a file, as the run failed.
    void Abandon();

    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(int errorNumber);
    bool CloseFile();
    void ForgetTempFile();

    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string name_;  // the path, or "standard output"
    std::string tempPath_;
    std::string error_;
};

}  // namespace varnelle::cli
