/*
 * Runs in-memory bytes through SourceLineSplitter into a PageCollector, in blocks of the chosen
 * size, and returns the collected page.
 */
#include "source_text.h"

#include <algorithm>

#include "page_collector.h"
#include "source_line_splitter.h"

namespace varnelle::test {

SourcePage ReadSourceText(std::string_view rawBytes, std::size_t blockSize) {
    PageCollector collector;
    SourceLineSplitter splitter(collector.Handler());
    for (std::size_t at = 0; at < rawBytes.size(); at += blockSize) {
        // The min shortens only the last block.
        splitter.Feed(rawBytes.substr(at, std::min(blockSize, rawBytes.size() - at)));
    }
    splitter.Finish();
    return collector.Page();
}

}  // namespace varnelle::test
