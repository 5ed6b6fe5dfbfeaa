#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnelle {

// The progmem style keeps the page in flash as one NUL-terminated string:
//
//   const char index_html[] PROGMEM =
//     "<p class=\"x\">\n"
//     "";
//
// one string literal a line, which any C++ dialect reads back as the page's
// exact bytes: quotes and backslashes escaped, a '?' after a '?' written as
// \? so that no trigraph forms, control bytes as three octal digits (a hex
// escape would swallow the hex digits after it), bytes from 0x80 on as they
// are, as the other styles write them.

// The most page bytes one literal holds, so that even one escaped whole
// stays a line that decoding reads.
constexpr std::size_t kProgmemPiece = 2000;

// The line that opens the definition of name, and the line that closes it.
std::string ProgmemHead(std::string_view name);
constexpr std::string_view kProgmemTail = "  \"\";\n";

// The most bytes WriteProgmemLiteral writes for a piece of pieceSize bytes.
constexpr std::size_t ProgmemLiteralBound(std::size_t pieceSize) {
    return pieceSize * 4 + 8;
}

// Writes the literal line of a piece of at most kProgmemPiece page bytes
// (with \n last when it ends its line, and the line's own LF) at out, which
// has room for ProgmemLiteralBound(piece.size()) bytes; returns the end of
// what it wrote.
char* WriteProgmemLiteral(char* out, std::string_view piece, bool endsLine);

// When line (without its line end) is a line of the progmem style, writes
// the page bytes it holds at out (none for the head) and returns the end of
// what it wrote; nullptr for any other line. out has room for line.size()
// bytes.
char* DecodeProgmemLine(char* out, std::string_view line);

}  // namespace varnelle
