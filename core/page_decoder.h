#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "chunk_writer.h"

namespace varnelle {

// Rebuilds a page from the statements that converting it wrote, fed the
// sketch text in chunks of any size: each line (ended by LF, the last one
// also by the end of the text; blanks around it and a CR before the LF left
// aside) that is a statement of the String or char style, or a line of a
// progmem definition, from its head to the literal that ends it with ';',
// adds its text to the page. Any other line stops the decoding, or is left
// out when other lines are to be skipped, so that a whole sketch can be
// decoded.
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
    // Whether there were lines and none of them was one that adds to the
    // page: a page of nothing that is no page at all.
    bool FoundNoStatement() const { return lineNumber_ > 0 && !foundStatement_; }

private:
    std::size_t TakeStatements(std::string_view text);
    void Keep(std::string_view piece);
    void TakeKeptLine();
    void TakeLine(std::string_view line);
    char* DecodeLine(char* out, std::string_view line);
    bool Going() const { return otherLine_ == 0 && !out_.Failed(); }

    ChunkWriter out_;
    bool skipOther_;
    // A line that the last chunk left unfinished: kept without the blanks
    // before it, and only as long as it may still be a statement.
    bool inLine_ = false;
    std::string partial_;
    bool tooLong_ = false;
    // Between the head of a progmem definition and its last literal.
    bool inProgmem_ = false;
    bool foundStatement_ = false;
    std::size_t lineNumber_ = 0;
    std::size_t otherLine_ = 0;
};

}  // namespace varnelle
