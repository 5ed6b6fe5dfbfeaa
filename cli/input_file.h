#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace varnelle::cli {

// The page or sketch to read: a file, or standard input for "-". Read in
// raw bytes, as the core does its own line-end handling.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False, with Error() telling why, when it cannot be read.
    bool Open(const std::string& path);

    // Up to size bytes; 0 at the end or on an error (then Failed()).
    std::size_t Read(char* buffer, std::size_t size);
    bool Failed() const { return !error_.empty(); }
    // Whether the input is the regular file at path, under any name.
    bool IsFileAt(const std::string& path) const;

    // The path as messages name it, and why it failed.
    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

private:
    void Unbuffer();

    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string name_;
    std::string error_;
};

}  // namespace varnelle::cli
