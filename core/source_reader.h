#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source_line_splitter.h"

namespace varnelle {

// The entries of a page: one byte string per entry, in file order.
using LineList = std::vector<std::string>;

// A page as read: its entries, whether each ends its source line, and
// whether the page is to be shown as UTF-8 (otherwise in the ANSI code
// page). The bytes are the file's in either case.
struct SourcePage {
    LineList lines;
    std::vector<bool> endsLine;  // one flag for each entry
    bool isUtf8 = false;
};

// The longest prefix of text holding no CR or LF byte.
std::string CutAtLineEnd(std::string_view text);

// How much of the file ForEachSourceLine reads at once.
constexpr std::size_t kSourceReadBlock = 128 * 1024;

// Hands the entries of the file to take, in file order, one at a time and
// without keeping them, so that a page too big to hold twice need not be;
// false when the file cannot be opened or a read fails (the entries handed
// on until then are not the whole page). The block size does not change
// the entries.
bool ForEachSourceLine(const std::string& path, const EntryHandler& take,
                       std::size_t blockSize = kSourceReadBlock);

// The page of the file; no page when the file cannot be opened or read.
std::optional<SourcePage> ReadSourceLines(const std::string& path, std::size_t blockSize = kSourceReadBlock);

// The page of a file's raw bytes held in memory.
SourcePage ReadSourceText(std::string_view rawBytes);

}  // namespace varnelle
