#pragma once

#include <cstddef>
#include <string_view>

#include "chunk_writer.h"
#include "convert_style.h"
#include "source_line_splitter.h"

namespace varnelle {

// Converts a page fed in chunks of raw bytes of any size into the text of a
// style, written as convert_style.h shows: in the String and char styles the
// statements of all its lines, each followed by LF, the text that copying
// every line after a conversion gives; in the progmem style the whole
// definition, head and tail included, of one string that holds exactly the
// text those statements rebuild. Neither the page nor the text is ever held
// whole.
class PageConverter {
public:
    // name: the C name that the progmem style defines; the other styles
    // define none.
    PageConverter(ConvertMode mode, std::string_view name, ChunkWriter::Write write);
    // Its splitter hands entries to this very object.
    PageConverter(const PageConverter&) = delete;
    PageConverter& operator=(const PageConverter&) = delete;

    // False once a write has failed.
    bool Feed(std::string_view rawBytes);
    bool Finish();
    // The data has ended (at an end-of-file byte); more bytes change nothing.
    bool Ended() const { return splitter_.Ended(); }

    // Whether the page fed so far is larger than an Arduino Uno rebuilds in
    // the style; never in the progmem style, which keeps it in flash.
    bool TooBigForUno() const { return pageBytes_ > style_.unoLimit && style_.unoLimit != 0; }

private:
    void TakeStatement(std::string_view entry, bool endsLine);
    std::size_t TakeWholeLines(std::string_view text);
    void TakeLiteral(std::string_view entry, bool endsLine);

    const Style& style_;
    ChunkWriter out_;
    SourceLineSplitter splitter_;
    // The bytes of the page taken, counted only as long as it may fit an Uno.
    std::size_t pageBytes_ = 0;
};

}  // namespace varnelle
