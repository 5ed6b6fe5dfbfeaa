#include "page_collector.h"

#include <utility>

namespace varnelle {

EntryHandler PageCollector::Handler() {
    return [this](std::string_view entry, bool endsLine) { Take(entry, endsLine); };
}

void PageCollector::Take(std::string_view entry, bool endsLine) {
    page_.lines.emplace_back(entry);
    page_.endsLine.push_back(endsLine);
    // The detector sees the text with its line ends, so that no character
    // seems to run on across one.
    detector_.Feed(entry);
    if (endsLine) {
        detector_.Feed("\n");
    }
}

SourcePage PageCollector::Page() {
    page_.isUtf8 = detector_.IsUtf8Page();
    SourcePage page = std::move(page_);
    page_ = SourcePage();
    detector_ = Utf8PageDetector();
    return page;
}

}  // namespace varnelle
