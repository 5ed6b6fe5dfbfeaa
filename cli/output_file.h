#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "file_system.h"

namespace varnelle::cli {

// Where the result goes: standard output for an empty path, else the file.
// A regular file (or a new one) is written as a FileReplacement, so a
// failed or interrupted run leaves no half-written file; a device or pipe
// is written directly.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with Error() telling why, when it cannot be written.
    bool Open(const std::filesystem::path& path);
    bool Write(std::string_view bytes);
    // Makes the output final; false, with Error(), when that fails.
    bool Commit();
    // Drops whatever was written to a file, as the run failed.
    void Abandon();

    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(int errorNumber);
    bool CloseStream();

    FileReplacement replacement_;
    bool replacing_ = false;
    std::FILE* stream_ = nullptr;  // standard output or a device
    bool ownsStream_ = false;
    std::string name_;  // the path, or "standard output"
    std::string error_;
};

}  // namespace varnelle::cli
