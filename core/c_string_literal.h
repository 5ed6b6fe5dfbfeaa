#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnelle {

// One set of rules for writing bytes into a C string literal that any C or
// C++ dialect reads back as exactly those bytes: quotes and backslashes
// escaped; a '?' after a '?' written \? so that no trigraph forms; tab and
// line feed as \t and \n; the other control bytes and 0x7F as three octal
// digits, as a hex escape would swallow the hex digits after it; bytes from
// 0x80 on as they are, as the statements of the String and char styles
// write them.

// The most bytes one byte is written as.
constexpr std::size_t kLongestCEscape = 4;

// Writes the bytes escaped at out, which comes after the literal's opening
// quote or text already in it, and has room for kLongestCEscape bytes a
// byte; returns the end of what it wrote.
char* WriteCStringText(char* out, std::string_view bytes);

// The bytes as one C string literal, quotes included.
std::string QuotedCString(std::string_view bytes);

// Writes at out, which has room for text.size() bytes, the bytes that the
// text between a literal's quotes stands for, as a compiler reads it, and
// returns the end of what it wrote; nullptr for text that no literal holds,
// or that holds a NUL, which would end the sketch's string there.
char* ReadCStringText(char* out, std::string_view text);

}  // namespace varnelle
