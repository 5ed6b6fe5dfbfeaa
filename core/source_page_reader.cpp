/*
 * Reads a page in parts: Open resets the state and builds a fresh splitter that feeds the
 * collector, and each ReadMore feeds file blocks into it; once reading is over, it records any
 * read error, finishes the last line and closes the file.
 */
#include "source_page_reader.h"

#include <string_view>

namespace varnelle {

bool SourcePageReader::Open(const std::filesystem::path& path) {
    collector_.Page();  // drops a page read before
    bytesRead_ = 0;
    // done_ stays true when the open fails, so a later ReadMore returns at once.
    done_ = true;
    failed_ = false;
    if (!file_.Open(path)) {
        return false;
    }
    splitter_ = std::make_unique<SourceLineSplitter>(collector_.Handler());
    done_ = false;
    return true;
}

bool SourcePageReader::ReadMore(std::uint64_t byteBudget) {
    if (done_) {
        return true;
    }
    const bool over = FeedBlocks(
        file_,
        [this](std::string_view block) {
            splitter_->Feed(block);
            bytesRead_ += block.size();
            return !splitter_->Ended();  // nothing after an end-of-file byte is read
        },
        byteBudget);
    if (over) {
        failed_ = file_.Failed();
        splitter_->Finish();
        file_.Close();
        done_ = true;
    }
    return done_;
}

}  // namespace varnelle
