// UTF-8 bytes as the UTF-16 text that Windows shows.
#pragma once

#include <string>

// Invalid bytes become U+FFFD.
std::wstring WideFromUtf8(const std::string& bytes);
