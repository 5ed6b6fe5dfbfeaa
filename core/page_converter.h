#pragma once

#include <string_view>

#include "chunk_writer.h"
#include "source_line_splitter.h"

namespace varnelle {

// Converts a page fed in chunks of raw bytes of any size into the
// statements of all its lines in one style, each followed by LF: the text
// that copying every line after a conversion gives. Neither the page nor the
// text is ever held whole.
class PageConverter {
public:
    PageConverter(int mode, ChunkWriter::Write write);
    // Its splitter hands entries to this very object.
    PageConverter(const PageConverter&) = delete;
    PageConverter& operator=(const PageConverter&) = delete;

    // False once a write has failed.
    bool Feed(std::string_view rawBytes);
    bool Finish();
    // The data has ended (at an end-of-file byte); more bytes change nothing.
    bool Ended() const { return splitter_.Ended(); }

private:
    void Take(std::string_view entry, bool endsLine);
    std::size_t TakeWholeLines(std::string_view text);

    int mode_;
    ChunkWriter out_;
    SourceLineSplitter splitter_;
};

}  // namespace varnelle
