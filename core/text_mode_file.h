#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace varnelle {

// A file read with the text-mode rules applied to its raw bytes, the same on
// every platform: CR LF becomes LF (also when a read splits the pair), a lone
// CR stays, and Ctrl-Z (0x1A) ends the data.
class TextModeFile {
public:
    TextModeFile() = default;
    ~TextModeFile();
    TextModeFile(const TextModeFile&) = delete;
    TextModeFile& operator=(const TextModeFile&) = delete;

    // False when the file cannot be opened for reading, folders included.
    bool Open(const std::string& path);

    // Fills dest with up to size (at least 2) bytes of the text; 0 only once
    // the data has ended (end of file, Ctrl-Z or a read error).
    std::size_t Read(char* dest, std::size_t size);

private:
    std::size_t Translate(char* data, std::size_t size);

    std::FILE* file_ = nullptr;
    bool heldCr_ = false;  // a CR that ended the last read, waiting for its next byte
    bool ended_ = false;
};

}  // namespace varnelle
