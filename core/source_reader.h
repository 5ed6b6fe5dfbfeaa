#pragma once

#include <filesystem>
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

// The page of the file, read in one go; no page when the file cannot be
// opened or read.
std::optional<SourcePage> ReadSourceLines(const std::filesystem::path& path);

}  // namespace varnelle
