#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "page_collector.h"
#include "source_file.h"
#include "source_line_splitter.h"

namespace varnelle {

// Reads a file's page a part at a time, so that a caller with other work
// (a window that must answer) can read a huge page between that work. The
// page is the one ReadSourceLines gives.
class SourcePageReader {
public:
    // False when the file cannot be opened.
    bool Open(const std::filesystem::path& path);
    // Reads at least one block more unless the page is read; true once it
    // is. Reads about byteBudget bytes.
    bool ReadMore(std::uint64_t byteBudget);
    bool Done() const { return done_; }
    // Whether reading stopped at a read error rather than the file's end:
    // the page is then not the file's.
    bool Failed() const { return failed_; }
    std::uint64_t BytesRead() const { return bytesRead_; }
    // The page read; the reader is empty afterwards.
    SourcePage TakePage() { return collector_.Page(); }

private:
    SourceFile file_;
    PageCollector collector_;
    std::unique_ptr<SourceLineSplitter> splitter_;
    std::uint64_t bytesRead_ = 0;
    bool done_ = true;
    bool failed_ = false;
};

}  // namespace varnelle
