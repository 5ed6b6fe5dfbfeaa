#include "text_mode_file.h"

#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varnelle {

namespace {

constexpr char kCtrlZ = 0x1A;

#ifndef _WIN32
// Windows refuses to open a folder as a file; POSIX opens it for reading.
bool IsFolder(std::FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}
#endif

}  // namespace

TextModeFile::~TextModeFile() {
    if (file_) {
        std::fclose(file_);
    }
}

bool TextModeFile::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "rb");
#ifndef _WIN32
    if (file_ && IsFolder(file_)) {
        std::fclose(file_);
        file_ = nullptr;
    }
#endif
    return file_ != nullptr;
}

std::size_t TextModeFile::Read(char* dest, std::size_t size) {
    std::size_t delivered = 0;
    // A read made only of a CR that must wait for its next byte delivers
    // nothing yet, so read on.
    while (delivered == 0 && !ended_) {
        std::size_t count = 0;
        if (heldCr_) {
            dest[count++] = '\r';
            heldCr_ = false;
        }
        const std::size_t wanted = size - count;
        const std::size_t got = std::fread(dest + count, 1, wanted, file_);
        count += got;
        ended_ = got < wanted;
        delivered = Translate(dest, count);
    }
    return delivered;
}

// Applies the rules in place, as the text only ever shrinks.
std::size_t TextModeFile::Translate(char* data, std::size_t size) {
    if (const void* ctrlZ = std::memchr(data, kCtrlZ, size)) {
        size = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - data);
        ended_ = true;
    }
    const char* in = data;
    const char* const end = data + size;
    char* out = data;
    while (in < end) {
        const char* cr = static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
        const char* runEnd = cr ? cr : end;
        if (out != in) {
            std::memmove(out, in, static_cast<std::size_t>(runEnd - in));
        }
        out += runEnd - in;
        in = runEnd;
        if (!cr) {
            break;
        }
        ++in;
        if (in == end && !ended_) {
            heldCr_ = true;
        } else if (in == end || *in != '\n') {
            *out++ = '\r';
        }
        // Before an LF the CR is dropped; the LF starts the next run.
    }
    return static_cast<std::size_t>(out - data);
}

}  // namespace varnelle
