#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert_style.h"
#include "source_reader.h"

namespace varnelle {

// The String and char styles: one C statement line for each entry.

std::string ReplaceChar(std::string text, char character, std::string replacement);

// Backslashes doubled, then double quotes escaped.
std::string EscapeLine(std::string_view entry);

// One C statement line per entry in the given style; no lines for a mode
// other than String and Char. Every entry is converted, however many.
// The char style also writes each percent sign as %%, since its line
// becomes the format string of sprintf. An entry whose flag in endsLine is
// false continues on the next one, so its statement adds no line feed;
// an entry without a flag ends its line.
LineList ConvertLines(const LineList& entries, const std::vector<bool>& endsLine, int mode);

// Every entry a whole line, as converted lines are.
LineList ConvertLines(const LineList& entries, int mode);

// The most bytes that the output line of an entry of entrySize bytes takes,
// in either style.
std::size_t ConvertedLineBound(std::size_t entrySize);

// Writes the output line of one entry at out, which has room for
// ConvertedLineBound(entry.size()) bytes, and returns the end of what it
// wrote; nullptr, with nothing written, for a mode other than String and
// Char. Writing into a buffer the caller reuses spares the big page a string
// per line.
char* WriteConvertedLine(char* out, std::string_view entry, ConvertMode mode, bool endsLine);

// Writes the output line of each whole line from the start of text, each
// followed by LF, as many in a row as the vector steps convert (lines of
// fewer than kMaxEntry bytes ending in LF, CR LF, or a CR followed by
// another byte); out has WholeLineRoom() bytes before outEnd. Moves out
// past what it wrote and returns how many bytes of text it took (none
// without vector steps, or for a mode other than String and Char); the
// caller converts the rest entry by entry.
std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, ConvertMode mode);
std::size_t WholeLineRoom();

}  // namespace varnelle
