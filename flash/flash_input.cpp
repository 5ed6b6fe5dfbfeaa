/*
 * Finds a regular file's size and reads files whole, refusing anything larger than
 * kMostFlashBytes, whether its size says so beforehand or the bytes pass it while being read.
 */
#include "flash_input.h"

#include "folder_entries.h"

namespace varnelle::flash {

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& given) {
    const std::filesystem::path path = LongPathForm(given);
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
    // An unknown size passes here; ReadForFlash then stops the read at the limit.
    if (!size || *size <= kMostFlashBytes) {
        return true;
    }
    problem = {FlashProblemKind::kLargerThanFlash, path, {}, {std::to_string(*size)}};
    return false;
}

bool ReadForFlash(SourceFile& file, std::optional<std::uint64_t> size, std::string& bytes) {
    bytes.clear();
    // Room for a block past the size, where a file that has grown shows.
    bytes.reserve(size && *size <= kMostFlashBytes ? static_cast<std::size_t>(*size) + kReadBlock : kReadBlock);
    bool fits = true;
    FeedBlocks(file, [&bytes, &fits](std::string_view block) {
        bytes.append(block);
        fits = bytes.size() <= kMostFlashBytes;
        return fits;
    });
    return fits;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::error_code& error) {
    SourceFile file;
    // A failed Open skips the read, and the file's own error is reported; only passing the limit
    // gives file_too_large, and a read error that left fewer bytes shows through Failed.
    if (file.Open(LongPathForm(path)) && !ReadForFlash(file, RegularFileSize(path), bytes)) {
        error = std::make_error_code(std::errc::file_too_large);
        return false;
    }
    error.assign(file.Error(), std::generic_category());
    return !file.Failed();
}

}  // namespace varnelle::flash
