#pragma once

#include <cstddef>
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

// Reads a file with the text-mode rules into its entries, one for each piece
// that fgets with a 4096-byte buffer would deliver; no list when the file
// cannot be opened.
std::optional<LineList> ReadSourceLines(const std::string& path,
                                        const CodePage& codePage = CodePage::Current());

// The same, reading the file in blocks of the given size (at least 2 bytes);
// the entries do not depend on it.
std::optional<LineList> ReadSourceLines(const std::string& path, const CodePage& codePage,
                                        std::size_t blockSize);

}  // namespace varnelle
