/*
 * Sizes an input and reads it without going past the largest flash any board has. A regular file
 * is refused by its size before any read. ReadForFlash then pulls 64 KB chunks through the given
 * read function and stops once the gathered bytes pass the limit, so a stream or a growing file is
 * capped too.
 */
#include "flash_input.h"

#include <system_error>

namespace varnelle::cli {

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path) {
    std::error_code error;
    // A folder, pipe, device or path that cannot be inspected gets no size; the caller then reads
    // it as a stream.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

bool FitsFlash(std::uint64_t size, std::string& error) {
    if (size <= kMostFlashBytes) {
        return true;
    }
    error = std::to_string(size) + " bytes, larger than any board's flash (" + std::to_string(kMostFlashBytes) +
            " bytes at most)";
    return false;
}

bool ReadForFlash(const ReadSome& read, std::optional<std::uint64_t> size, std::string& bytes,
                  std::string& error) {
    if (size && !FitsFlash(*size, error)) {
        return false;
    }
    constexpr std::size_t kChunk = 1 << 16;
    bytes.clear();
    // Room for a chunk past the size, where a file that has grown shows.
    bytes.reserve(size ? static_cast<std::size_t>(*size) + kChunk : kChunk);
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const std::size_t got = read(&bytes[had], kChunk);
        bytes.resize(had + got);
        // This check comes before the end test, so every chunk, including the last, counts toward
        // the limit.
        if (bytes.size() > kMostFlashBytes) {
            error = "more than " + std::to_string(kMostFlashBytes) + " bytes, larger than any board's flash";
            return false;
        }
        // A read of zero bytes ends the loop, whatever its cause.
        if (got == 0) {
            return true;
        }
    }
}

}  // namespace varnelle::cli
