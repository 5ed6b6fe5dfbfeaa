#pragma once

// The text around a line's statement, as the block steps take it, and the
// room they write in.

#include <cstddef>
#include <string_view>

namespace varnelle {

// The text of a statement line around its escaped entry, its line feed at
// the end of the suffix, each padded so that it is copied in one fixed step.
struct LineFrame {
    char prefix[16];
    std::size_t prefixSize;
    char suffix[32];
    std::size_t suffixSize;
    bool doublesPercent;
};

// The room that the output line of a line of fewer than maxLine bytes
// takes, with what the block steps write past it.
constexpr std::size_t WholeLineRoom(std::size_t maxLine) {
    return 2 * maxLine + 512;
}

// The text of a statement line around its quoted text: the prefix up to
// the opening quote, the tail from the closing quote on.
struct StatementFrame {
    std::string_view prefix;
    std::string_view tail;
    bool doublesPercent;
};

// The room that decoding a statement line of up to longestLine bytes
// takes, with what the block steps write past it.
constexpr std::size_t StatementRoom(std::size_t longestLine) {
    return longestLine + 128;
}

}  // namespace varnelle
