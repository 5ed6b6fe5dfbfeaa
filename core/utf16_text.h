#pragma once

// UTF-8 and UTF-16 text, where Windows takes its text as UTF-16: the form's
// list box and clipboard, the converter's command line and paths. Built on
// Windows only, where the system converts: bytes that are no UTF-8
// character are shown as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace varnelle {

// UTF-8 bytes as UTF-16 text.
std::wstring WideFromUtf8(std::string_view bytes);

// The same in two steps, so that a caller can write the text straight
// into a block of its own of the exact size: its length in units, then
// the units themselves into a block of that length.
std::size_t WideLengthOfUtf8(std::string_view bytes);
void WriteWideFromUtf8(std::string_view bytes, wchar_t* out, std::size_t length);

// UTF-16 text as UTF-8; false for text holding a lone surrogate, which has
// no UTF-8 form and is written as U+FFFD.
bool Utf8FromWide(std::wstring_view text, std::string& bytes);

}  // namespace varnelle
