#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "flash_problem.h"
#include "source_file.h"

namespace varnelle::flash {

// The most bytes a file may have to be put into flash: more than any board
// holds, so a larger file is a mistake, refused before it fills the memory.
// What is read for flash, and its gzip stream, thus fits one array whose
// size is a 32-bit unsigned int.
constexpr std::uint64_t kMostFlashBytes = std::uint64_t{16} << 20;
static_assert(kMostFlashBytes < (std::uint64_t{1} << 31));

// The size of the regular file at path; none for anything else (a pipe, a
// device) or when it cannot be told.
std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path);

// False, with problem (kLargerThanFlash), for a regular file larger than
// kMostFlashBytes: told by its size, before a byte of it is read.
bool CheckFlashSize(const std::filesystem::path& path, FlashProblem& problem);

// Reads the rest of the open file into bytes; false as soon as more than
// kMostFlashBytes has come, so that a stream with no end stops there. A
// read error ends it too, as the file tells. size, when known, is reserved.
bool ReadForFlash(SourceFile& file, std::optional<std::uint64_t> size, std::string& bytes);

// The whole file; false, with error telling why, when it cannot be read or
// holds more than any board's flash (file_too_large).
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::error_code& error);

}  // namespace varnelle::flash
