#pragma once

// Vector steps: converting and decoding many bytes in one step with the
// processor's vector instructions. Private to the core: its plain loops
// call a step first; the step takes what it can and leaves the rest to
// them, and takes nothing where no vector kind runs (a build without them,
// a processor without the instructions).

#include <cstddef>
#include <string_view>

namespace varnelle::vector {

// The kinds of vector steps, plainest first.
enum class Kind { kPlain, kAvx2 };

// The best kind that this build and this processor run.
Kind BestKind();

// From now on runs no better kind than most, so that tests and benchmarks
// can run each kind this processor has; by default the best.
void UseAtMost(Kind most);

const char* NameOf(Kind kind);

// The text of a statement line around its escaped entry, its line feed at
// the end of the suffix, each padded so that it is copied in one fixed step.
struct LineFrame {
    char prefix[16];
    std::size_t prefixSize;
    char suffix[32];
    std::size_t suffixSize;
    bool doublesPercent;
};

// The text of a statement line around its quoted text: the prefix up to
// the opening quote, the tail from the closing quote on.
struct StatementFrame {
    std::string_view prefix;
    std::string_view tail;
    bool doublesPercent;
};

// How far past two bytes an entry byte EscapeEntry may write.
constexpr std::size_t kEscapeOverrun = 16;

// The room that the output line of a line of fewer than maxLine bytes
// takes, with what ConvertWholeLines writes past it.
constexpr std::size_t WholeLineRoom(std::size_t maxLine) {
    return 2 * maxLine + 512;
}

// The room that decoding a statement line of up to longestLine bytes
// takes, with what DecodeStatements writes past it.
constexpr std::size_t StatementRoom(std::size_t longestLine) {
    return longestLine + 128;
}

// Escapes the entry: a backslash or a quote gets a backslash before it,
// and, where percent signs are doubled, a percent sign another one. Writes
// at out, within 2 * entry.size() + kEscapeOverrun bytes; moves out past
// what it wrote and returns how many entry bytes it took (all of an entry
// of eight bytes or more, a multiple of eight of a shorter one).
std::size_t EscapeEntry(char*& out, std::string_view entry, bool doublesPercent);

// Writes the statement line of each whole line of text, from its start on.
// A whole line holds no CR or NUL and fewer than maxLine bytes, and ends in
// LF, CR LF, or a CR followed by another byte, as the reading takes them.
// Stops before any other line, and before a line when out has less than
// WholeLineRoom(maxLine) bytes left before outEnd. Moves out past what it
// wrote and returns how many bytes of text it took.
std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame);

// Decodes the statement lines at the start of text as long as each is a
// plain statement of one of the two frames: ending in LF or CR LF, no
// longer than longestLine bytes without them, its quoted text made of
// bytes other than LF, backslash, quote and a doubled percent sign, and of
// their escapes, the \n escape last if any. Stops before any other line
// (for the caller to judge), and before a line when out has less than
// StatementRoom(longestLine) bytes left before outEnd. Moves out past what
// it wrote, adds the lines to lines, and returns how many bytes of text it
// took.
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines);

}  // namespace varnelle::vector
