#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace varnelle {

// Reading a line of a sketch as the converter's output.

inline bool StartsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && std::memcmp(text.data(), start.data(), start.size()) == 0;
}

inline bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::memcmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

// Blanks (spaces and tabs) around a line of a sketch are not part of what
// it says: an editor's auto-format indents lines its own way, and a
// trailing blank is easily left behind. After the line, a CR (what is left
// of a CR LF line end) is no part of it either.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline bool IsAfterLine(char c) {
    return IsBlank(c) || c == '\r';
}

inline std::string_view WithoutLeadingBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// Whether text holds nothing but what may follow a line.
inline bool IsAllAfterLine(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsAfterLine);
}

inline std::string_view WithoutBlanksAround(std::string_view line) {
    line = WithoutLeadingBlanks(line);
    std::size_t size = line.size();
    while (size > 0 && IsAfterLine(line[size - 1])) {
        --size;
    }
    return line.substr(0, size);
}

}  // namespace varnelle
