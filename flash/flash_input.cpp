#include "flash_input.h"

#include <system_error>

#include "folder_entries.h"

namespace varnelle::flash {

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& given) {
    const std::filesystem::path path = OpenablePath(given);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

bool CheckFlashSize(const std::filesystem::path& path, FlashProblem& problem) {
    const std::optional<std::uint64_t> size = RegularFileSize(path);
    if (!size || *size <= kMostFlashBytes) {
        return true;
    }
    problem = {FlashProblemKind::kLargerThanFlash, path, {}, {std::to_string(*size)}};
    return false;
}

bool ReadForFlash(const ReadSome& read, std::optional<std::uint64_t> size, std::string& bytes) {
    constexpr std::size_t kChunk = 1 << 16;
    bytes.clear();
    // Room for a chunk past the size, where a file that has grown shows.
    bytes.reserve(size && *size <= kMostFlashBytes ? static_cast<std::size_t>(*size) + kChunk : kChunk);
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const std::size_t got = read(&bytes[had], kChunk);
        bytes.resize(had + got);
        if (bytes.size() > kMostFlashBytes) {
            return false;
        }
        if (got == 0) {
            return true;
        }
    }
}

}  // namespace varnelle::flash
