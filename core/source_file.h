#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace varnelle {

// How much of a file both programs read at once: few system calls, and a
// block read and the chunk written from it stay in the processor's cache
// together.
constexpr std::size_t kReadBlock = 64 * 1024;

// Bytes pass through the stream untouched, with no CR added before LF or
// taken away on systems that would.
void UseBinaryMode(std::FILE* stream);

// A file's raw bytes, read a block at a time; the reading rules are the
// splitter's.
class SourceFile {
public:
    SourceFile() = default;
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // False, with Error() telling why, when the file cannot be opened for
    // reading, folders included. A file opened before is closed first.
    bool Open(const std::filesystem::path& path);
    // Standard input, in binary mode.
    void OpenStandardInput();
    void Close();

    // The next block of up to kReadBlock bytes, valid until the next read;
    // empty at the end of the file, after a read error or with no file open.
    std::string_view ReadBlock();

    // Whether opening or reading failed, and why: an errno value, 0 for none.
    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }
    // The open file's descriptor, to ask which file it is; -1 when none is.
    int Descriptor() const;

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    int error_ = 0;
    std::unique_ptr<char[]> block_;
};

// The one read loop of both programs: hands the file's blocks to feed, a
// function of the block's bytes that returns whether it wants more, until
// the file ends or fails or feed wants no more, and then returns true. A
// caller with other work gives a byte budget: once at least that many bytes
// (one block at least) have gone, it returns false, and a later call goes on.
template <typename Feed>
bool FeedBlocks(SourceFile& file, Feed&& feed, std::uint64_t byteBudget = std::numeric_limits<std::uint64_t>::max()) {
    std::uint64_t fed = 0;
    do {
        const std::string_view block = file.ReadBlock();
        if (block.empty() || !feed(block)) {
            return true;
        }
        fed += block.size();
    } while (fed < byteBudget);
    return false;
}

}  // namespace varnelle
