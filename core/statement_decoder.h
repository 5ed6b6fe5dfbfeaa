#pragma once

#include <cstddef>
#include <string_view>

#include "convert_style.h"

namespace varnelle {

// When line (without its line end, blanks around it left aside) is one
// statement of the String or the char style, with or without the \n escape
// before its closing quote, writes the text it adds to the page at out (an
// LF last where the statement has the \n) and returns the end of what it
// wrote; nullptr for any other line. out has room for line.size() bytes.
char* DecodeStatement(char* out, std::string_view line);

// Decodes the lines at the start of text, each ended by LF, as long as the
// vector steps decode them (statements as the converter writes them); out
// has StatementRoom() bytes before outEnd. Moves out past what it wrote,
// adds the lines to lines, and returns how many bytes of text it took (none
// without vector steps); the caller decodes the rest line by line.
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t& lines);
std::size_t StatementRoom();

}  // namespace varnelle
