#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnelle {

// UTF-8 bytes as UTF-16 text in wchar_t units, as Windows takes text (on
// other systems the same units). A byte that starts no valid character
// gives U+FFFD, and so does the valid start of a character cut off.
std::wstring WideFromUtf8(std::string_view bytes);

// The same in two steps, so that a caller can write the text straight
// into a block of its own of the exact size: its length in units, then
// the units themselves.
std::size_t WideLengthOfUtf8(std::string_view bytes);
void WriteWideFromUtf8(std::string_view bytes, wchar_t* out);

// UTF-16 text as UTF-8; false for text holding a lone surrogate, which has
// no UTF-8 form and is written as U+FFFD.
bool Utf8FromWide(std::wstring_view text, std::string& bytes);

// How many bytes at the end of UTF-8 bytes start a character that they do
// not finish (0 to 3).
std::size_t CutUtf8CharacterLength(std::string_view bytes);

}  // namespace varnelle
