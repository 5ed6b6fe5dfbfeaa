#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "chunk_writer.h"

namespace varnelle {

// Rebuilds a page from the statements that converting it wrote, fed the
// sketch text in chunks of any size: each line (ended by LF or CR LF, the
// last one also by the end of the text) that is a statement of the String
// or char style, or a line of the progmem style, adds its text to the page.
// Any other line stops the decoding, or is left out when other lines are to
// be skipped, so that a whole sketch can be decoded.
class PageDecoder {
public:
    PageDecoder(ChunkWriter::Write write, bool skipOther);

    // False once a line was not a statement (and other lines are not
    // skipped) or a write failed; what follows is not looked at.
    bool Feed(std::string_view text);
    bool Finish();

    // The number (from 1) of the line that stopped the decoding; 0 when none did.
    std::size_t OtherLine() const { return otherLine_; }
    bool WriteFailed() const { return out_.Failed(); }
    // The lines looked at so far.
    std::size_t LinesRead() const { return lineNumber_; }

private:
    std::size_t TakeStatements(std::string_view text);
    void TakeLine(std::string_view line);
    bool Going() const { return otherLine_ == 0 && !out_.Failed(); }

    ChunkWriter out_;
    bool skipOther_;
    // The start of a line that the last chunk left unfinished; a line too
    // long to be a statement is not kept whole.
    std::string partial_;
    bool partialTooLong_ = false;
    std::size_t lineNumber_ = 0;
    std::size_t otherLine_ = 0;
};

}  // namespace varnelle
