// UTF-8 bytes as the UTF-16 text that Windows shows.
#pragma once

#include <string>

// Invalid bytes become U+FFFD.
std::wstring WideFromUtf8(const std::string& bytes);

// How many bytes at the end of bytes start a character that they do not
// finish (0 to 3).
size_t CutUtf8CharacterLength(const std::string& bytes);
