#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "c_string_literal.h"
#include "convert_style.h"

namespace varnelle {

// The lines of the progmem style, which keeps the page in flash as one
// NUL-terminated string, one literal a line (see convert_style.h), written
// by the rules of c_string_literal.h.

// The line that opens the definition of name, with its LF.
std::string ProgmemHead(std::string_view name);

// The room WriteProgmemLiteral needs for a piece of pieceSize bytes: its
// line, its LF, and the room an escape is written into.
constexpr std::size_t ProgmemLiteralBound(std::size_t pieceSize) {
    const Style& style = StyleOf(kConvertProgmem);
    return style.prefix.size() + kLongestCEscape * (pieceSize + 1) + kNewlineEscape.size() + style.closing.size() +
           style.end.size() + 1;
}

// Writes the literal line of a piece of at most kProgmemPiece page bytes
// (with \n last when it ends its line, the end after the last line, and the
// line's own LF) at out, which has room for ProgmemLiteralBound(piece.size())
// bytes; returns the end of what it wrote. The tail is the last line of an
// empty piece. Inline, as it is called for every line of a page.
inline char* WriteProgmemLiteral(char* out, std::string_view piece, bool endsLine, bool last = false) {
    constexpr const Style& style = StyleOf(kConvertProgmem);
    const auto append = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    append(style.prefix);
    out = WriteCStringText(out, piece);
    if (endsLine) {
        append(kNewlineEscape);
    }
    append(style.closing);
    if (last) {
        append(style.end);
    }
    *out++ = '\n';
    return out;
}

// What a line of a sketch is to the progmem style.
enum class ProgmemLine { kOther, kHead, kLiteral, kLastLiteral };

// Reads line (without its line end, blanks around it left aside) as a line
// of the progmem style: the head, or a literal line, whose page bytes it
// writes at out, moving out past them. out has room for line.size() bytes.
ProgmemLine DecodeProgmemLine(char*& out, std::string_view line);

}  // namespace varnelle
