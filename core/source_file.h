#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace varnelle {

// A file's raw bytes, read in blocks; the reading rules are the splitter's.
class SourceFile {
public:
    SourceFile() = default;
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // False when the file cannot be opened for reading, folders included.
    // A file opened before is closed first.
    bool Open(const std::string& path);
    void Close();

    // Fills dest with up to size bytes; 0 at the end of the file, on a read
    // error, or when no file is open.
    std::size_t Read(char* dest, std::size_t size);
    // Whether a read failed, which Read's 0 does not tell from the end.
    bool Failed() const;

private:
    std::FILE* file_ = nullptr;
};

}  // namespace varnelle
