#include "source_page_reader.h"

#include <string_view>

#include "source_reader.h"

namespace varnelle {

SourcePageReader::SourcePageReader() : block_(kSourceReadBlock, '\0') {}

bool SourcePageReader::Open(const std::string& path) {
    collector_.Page();  // drops a page read before
    bytesRead_ = 0;
    done_ = true;
    failed_ = false;
    if (!file_.Open(path)) {
        return false;
    }
    splitter_ = std::make_unique<SourceLineSplitter>(collector_.Handler());
    done_ = false;
    return true;
}

bool SourcePageReader::ReadMore(std::size_t byteBudget) {
    std::size_t readNow = 0;
    while (!done_ && (readNow == 0 || readNow < byteBudget)) {
        const std::size_t got = splitter_->Ended() ? 0 : file_.Read(block_.data(), block_.size());
        if (got == 0) {
            failed_ = file_.Failed();
            splitter_->Finish();
            file_.Close();
            done_ = true;
            break;
        }
        splitter_->Feed(std::string_view(block_.data(), got));
        readNow += got;
        bytesRead_ += got;
    }
    return done_;
}

}  // namespace varnelle
