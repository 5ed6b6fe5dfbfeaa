#include "source_reader.h"

#include <algorithm>
#include <limits>

#include "source_page_reader.h"

namespace varnelle {

std::string CutAtLineEnd(std::string_view text) {
    return std::string(text.substr(0, std::min(text.find_first_of("\r\n"), text.size())));
}

std::optional<SourcePage> ReadSourceLines(const std::filesystem::path& path) {
    SourcePageReader reader;
    if (!reader.Open(path)) {
        return std::nullopt;
    }
    reader.ReadMore(std::numeric_limits<std::uint64_t>::max());
    // A page cut short by a read error is not the page: the caller treats
    // it as a file that cannot be read at all.
    if (reader.Failed()) {
        return std::nullopt;
    }
    return reader.TakePage();
}

}  // namespace varnelle
