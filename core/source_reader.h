#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"

namespace varnelle {

// The entries of a page: one byte string per line, in file order.
using LineList = std::vector<std::string>;

// The longest prefix of text holding no CR or LF character, scanning by
// characters of the code page.
std::string CutAtLineEnd(std::string_view text, const CodePage& codePage = CodePage::Current());

// How much of the file ReadSourceLines reads at once.
constexpr std::size_t kSourceReadBlock = 128 * 1024;

// Reads a file with the text-mode rules into its entries, one for each piece
// that fgets with a 4096-byte buffer would deliver; no list when the file
// cannot be opened. The block size (at least 2 bytes) does not change the
// entries.
std::optional<LineList> ReadSourceLines(const std::string& path,
                                        const CodePage& codePage = CodePage::Current(),
                                        std::size_t blockSize = kSourceReadBlock);

// Hands the entries that ReadSourceLines would list to take, in file order,
// one at a time and without keeping them, so that a page too big to hold
// twice need not be; false when the file cannot be opened.
bool ForEachSourceLine(const std::string& path, const CodePage& codePage,
                       const std::function<void(std::string_view entry)>& take,
                       std::size_t blockSize = kSourceReadBlock);

}  // namespace varnelle
