#pragma once

#include <string>
#include <string_view>

#include "source_reader.h"

namespace varnelle {

enum ConvertMode : int { kConvertString = 0, kConvertChar = 1 };

std::string ReplaceChar(std::string text, char character, std::string replacement);

// Backslashes doubled, then double quotes escaped.
std::string EscapeLine(std::string_view entry);

// One C statement line per entry in the given style; no lines for a mode
// other than String and Char. Every entry is converted, however many.
// The char style also writes each percent sign as %%, since its line
// becomes the format string of sprintf.
LineList ConvertLines(const LineList& entries, int mode);

// The same, converting the entries where they are, so that a big page is
// not held twice.
LineList ConvertLines(LineList&& entries, int mode);

// Appends the output line of one entry to text; false, with nothing
// appended, for a mode other than String and Char.
bool AppendConvertedLine(std::string& text, std::string_view entry, int mode);

}  // namespace varnelle
