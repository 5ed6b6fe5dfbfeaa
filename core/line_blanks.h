#pragma once

#include <string_view>

namespace varnelle {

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
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// Whether text holds nothing but what may follow a line.
inline bool IsAllAfterLine(std::string_view text) {
    for (const char c : text) {
        if (!IsAfterLine(c)) {
            return false;
        }
    }
    return true;
}

inline std::string_view WithoutBlanksAround(std::string_view line) {
    line = WithoutLeadingBlanks(line);
    while (!line.empty() && IsAfterLine(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace varnelle
