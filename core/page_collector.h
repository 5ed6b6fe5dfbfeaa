#pragma once

#include <string_view>

#include "source_line_splitter.h"
#include "source_reader.h"
#include "utf8_page.h"

namespace varnelle {

// Keeps the entries handed to it as a page.
class PageCollector {
public:
    EntryHandler Handler();
    void Take(std::string_view entry, bool endsLine);
    // The page taken so far; the collector is empty afterwards.
    SourcePage Page();

private:
    SourcePage page_;
    Utf8PageDetector detector_;
};

}  // namespace varnelle
