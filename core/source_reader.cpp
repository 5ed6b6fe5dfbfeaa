#include "source_reader.h"

#include <algorithm>

#include "page_collector.h"
#include "source_file.h"

namespace varnelle {

std::string CutAtLineEnd(std::string_view text) {
    return std::string(text.substr(0, std::min(text.find_first_of("\r\n"), text.size())));
}

bool ForEachSourceLine(const std::string& path, const EntryHandler& take, std::size_t blockSize) {
    SourceFile file;
    if (!file.Open(path)) {
        return false;
    }
    SourceLineSplitter splitter(take);
    std::vector<char> block(std::max<std::size_t>(blockSize, 1));
    while (!splitter.Ended()) {
        const std::size_t got = file.Read(block.data(), block.size());
        if (got == 0) {
            break;
        }
        splitter.Feed(std::string_view(block.data(), got));
    }
    // A page cut short by a read error is not the page: the caller treats
    // it as a file that cannot be read at all.
    if (file.Failed()) {
        return false;
    }
    splitter.Finish();
    return true;
}

std::optional<SourcePage> ReadSourceLines(const std::string& path, std::size_t blockSize) {
    PageCollector collector;
    if (!ForEachSourceLine(path, collector.Handler(), blockSize)) {
        return std::nullopt;
    }
    return collector.Page();
}

SourcePage ReadSourceText(std::string_view rawBytes) {
    PageCollector collector;
    SourceLineSplitter splitter(collector.Handler());
    splitter.Feed(rawBytes);
    splitter.Finish();
    return collector.Page();
}

}  // namespace varnelle
