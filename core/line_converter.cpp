#include "line_converter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "vector/vector_steps.h"

namespace varnelle {

namespace {

// How each byte is written, in one word so that the escape loop loads it
// at once: its low two bytes are the one or two bytes written, in memory order
// on the little-endian processors that Windows runs on, and bits 16 and up
// are their number.
using EscapeTable = std::array<std::uint32_t, 256>;

constexpr std::uint32_t Written(unsigned char first, unsigned char second = 0) {
    return first | second << 8 | (second ? 2U : 1U) << 16;
}

constexpr EscapeTable MakeEscapes(bool doublesPercent) {
    EscapeTable table{};
    for (unsigned int byte = 0; byte < 256; ++byte) {
        table[byte] = Written(static_cast<unsigned char>(byte));
    }
    table['\\'] = Written('\\', '\\');
    table['"'] = Written('\\', '"');
    if (doublesPercent) {
        table['%'] = Written('%', '%');
    }
    return table;
}

// Indexed by whether percent signs are doubled.
constexpr EscapeTable kEscapes[2] = {MakeEscapes(false), MakeEscapes(true)};

// The style's text around a whole line, for the vector steps: the \n
// escape, the closing and the line feed after the escaped line.
constexpr vector::LineFrame MakeFrame(const Style& style) {
    vector::LineFrame frame{};
    for (std::size_t i = 0; i < style.prefix.size(); ++i) {
        frame.prefix[i] = style.prefix[i];
    }
    frame.prefixSize = style.prefix.size();
    const std::string_view parts[] = {kNewlineEscape, style.closing, "\n"};
    for (const std::string_view part : parts) {
        for (const char c : part) {
            frame.suffix[frame.suffixSize++] = c;
        }
    }
    frame.doublesPercent = style.doublesPercent;
    return frame;
}

constexpr vector::LineFrame kFrames[2] = {MakeFrame(StyleOf(kConvertString)), MakeFrame(StyleOf(kConvertChar))};

bool IsStatementStyle(int mode) {
    return mode == kConvertString || mode == kConvertChar;
}

// One pass gives what doubling the backslashes and then escaping the quotes
// gives, since the second step only inserts backslashes before quotes.
// Needs room for two bytes an entry byte; returns the end of what it wrote.
char* WriteEscaped(char* out, std::string_view entry, const EscapeTable& escapes) {
    for (const char byte : entry) {
        const std::uint32_t written = escapes[static_cast<unsigned char>(byte)];
        // Two bytes every time, with no branch, as escapes in a page come too
        // often to be predicted; the next byte overwrites a spare second one.
        std::memcpy(out, &written, 2);
        out += written >> 16;
    }
    return out;
}

// A template argument, so that the prefix and the closing are copied with
// sizes known when compiling.
template <ConvertMode kMode>
char* WriteLine(char* out, std::string_view entry, bool endsLine) {
    constexpr const Style& style = StyleOf(kMode);
    std::memcpy(out, style.prefix.data(), style.prefix.size());
    out += style.prefix.size();
    const std::size_t done = vector::EscapeEntry(out, entry, style.doublesPercent);
    out = WriteEscaped(out, entry.substr(done), kEscapes[style.doublesPercent]);
    // The \n always written, kept only where the entry ends its line.
    std::memcpy(out, kNewlineEscape.data(), kNewlineEscape.size());
    out += endsLine ? kNewlineEscape.size() : 0;
    std::memcpy(out, style.closing.data(), style.closing.size());
    return out + style.closing.size();
}

bool EndsLine(const std::vector<bool>& endsLine, std::size_t index) {
    return index >= endsLine.size() || endsLine[index];
}

}  // namespace

std::string ReplaceChar(std::string text, char character, std::string replacement) {
    std::string result;
    std::size_t runStart = 0;
    for (std::size_t found; (found = text.find(character, runStart)) != std::string::npos;
         runStart = found + 1) {
        result.append(text, runStart, found - runStart);
        result += replacement;
    }
    result.append(text, runStart, std::string::npos);
    return result;
}

std::string EscapeLine(std::string_view entry) {
    std::string room(2 * entry.size(), '\0');
    const char* end = WriteEscaped(room.data(), entry, kEscapes[false]);
    return std::string(room.data(), static_cast<std::size_t>(end - room.data()));
}

LineList ConvertLines(const LineList& entries, const std::vector<bool>& endsLine, int mode) {
    if (!IsStatementStyle(mode)) {
        return {};
    }
    LineList lines;
    lines.reserve(entries.size());
    // Each line is built here, then copied out with just the room it needs.
    // The scratch only ever grows, so a big page does not zero it line after line.
    std::string scratch;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t bound = ConvertedLineBound(entries[i].size());
        if (scratch.size() < bound) {
            scratch.resize(bound);
        }
        char* end =
            WriteConvertedLine(scratch.data(), entries[i], static_cast<ConvertMode>(mode), EndsLine(endsLine, i));
        lines.emplace_back(scratch.data(), end);
    }
    return lines;
}

LineList ConvertLines(const LineList& entries, int mode) {
    return ConvertLines(entries, {}, mode);
}

// The escaped entry comes after the prefix, and the vector steps may write
// a little past it before the rest is written over that.
constexpr std::size_t LineBound(const Style& style, std::size_t entrySize) {
    return style.prefix.size() + style.longestEscape * entrySize +
           std::max(kNewlineEscape.size() + style.closing.size(), vector::kEscapeOverrun);
}

std::size_t ConvertedLineBound(std::size_t entrySize) {
    return std::max(LineBound(StyleOf(kConvertString), entrySize), LineBound(StyleOf(kConvertChar), entrySize));
}

char* WriteConvertedLine(char* out, std::string_view entry, ConvertMode mode, bool endsLine) {
    switch (mode) {
    case kConvertString:
        return WriteLine<kConvertString>(out, entry, endsLine);
    case kConvertChar:
        return WriteLine<kConvertChar>(out, entry, endsLine);
    default:
        return nullptr;
    }
}

std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, ConvertMode mode) {
    if (!IsStatementStyle(mode)) {
        return 0;
    }
    return vector::ConvertWholeLines(out, outEnd, text, kMaxEntry, kFrames[mode]);
}

std::size_t WholeLineRoom() {
    return vector::WholeLineRoom(kMaxEntry);
}

}  // namespace varnelle
