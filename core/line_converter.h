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
// other than String and Char.
LineList ConvertLines(const LineList& entries, int mode);

}  // namespace varnelle
