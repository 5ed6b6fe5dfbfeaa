#pragma once

#include <string_view>

#include "chunk_writer.h"
#include "source_line_splitter.h"

namespace varnelle {

// Converts a page fed in chunks of raw bytes of any size into the literal
// lines of the progmem style (see progmem_literal.h), read by the same rules
// as the other styles, so that the string holds exactly the text their
// statements rebuild. The head and tail lines are the caller's, so that a
// page taken in pieces gives one definition.
class ProgmemConverter {
public:
    explicit ProgmemConverter(ChunkWriter::Write write);
    // Its splitter hands entries to this very object.
    ProgmemConverter(const ProgmemConverter&) = delete;
    ProgmemConverter& operator=(const ProgmemConverter&) = delete;

    // False once a write has failed.
    bool Feed(std::string_view rawBytes);
    bool Finish();
    // The data has ended (at an end-of-file byte); more bytes change nothing.
    bool Ended() const { return splitter_.Ended(); }

private:
    void Take(std::string_view entry, bool endsLine);

    ChunkWriter out_;
    SourceLineSplitter splitter_;
};

}  // namespace varnelle
