#include "line_converter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "source_line_splitter.h"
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

// The suffix starts with the two characters \n, left out where the entry
// continues on the next.
struct LineTemplate {
    std::string_view prefix;
    std::string_view suffix;
    bool doublesPercent;
    EscapeTable escapes;
};

constexpr std::size_t kLineFeedEscapeSize = 2;

constexpr LineTemplate kStringTemplate = {"\thtml += \"", "\\n\";", false, MakeEscapes(false)};
// Its line is the format string of sprintf, so a percent sign must be %%.
constexpr LineTemplate kCharTemplate = {"\tsprintf( b,\"", "\\n\");\tp = strcat( p, b);", true, MakeEscapes(true)};

// The style's text around a whole line, for the vector steps.
constexpr vector::LineFrame MakeFrame(const LineTemplate& style) {
    vector::LineFrame frame{};
    for (std::size_t i = 0; i < style.prefix.size(); ++i) {
        frame.prefix[i] = style.prefix[i];
    }
    frame.prefixSize = style.prefix.size();
    for (std::size_t i = 0; i < style.suffix.size(); ++i) {
        frame.suffix[i] = style.suffix[i];
    }
    frame.suffix[style.suffix.size()] = '\n';
    frame.suffixSize = style.suffix.size() + 1;
    frame.doublesPercent = style.doublesPercent;
    return frame;
}

constexpr vector::LineFrame kStringFrame = MakeFrame(kStringTemplate);
constexpr vector::LineFrame kCharFrame = MakeFrame(kCharTemplate);

bool IsStyle(int mode) {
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

// A template argument, so that the prefix and the suffix are copied with
// sizes known when compiling.
template <const LineTemplate& style>
char* WriteLine(char* out, std::string_view entry, bool endsLine) {
    std::memcpy(out, style.prefix.data(), style.prefix.size());
    out += style.prefix.size();
    const std::size_t done = vector::EscapeEntry(out, entry, style.doublesPercent);
    out = WriteEscaped(out, entry.substr(done), style.escapes);
    // The \n always written, kept only where the entry ends its line.
    std::memcpy(out, style.suffix.data(), kLineFeedEscapeSize);
    out += endsLine ? kLineFeedEscapeSize : 0;
    const std::size_t restSize = style.suffix.size() - kLineFeedEscapeSize;
    std::memcpy(out, style.suffix.data() + kLineFeedEscapeSize, restSize);
    return out + restSize;
}

bool EndsLine(const std::vector<bool>& endsLine, std::size_t index) {
    return index >= endsLine.size() || endsLine[index];
}

// The line is built in scratch, then copied out with just the room it needs.
// Scratch only ever grows, so a big page does not zero it line after line.
std::string ConvertedLine(std::string_view entry, int mode, bool endsLine, std::string& scratch) {
    const std::size_t bound = ConvertedLineBound(entry.size());
    if (scratch.size() < bound) {
        scratch.resize(bound);
    }
    char* end = WriteConvertedLine(scratch.data(), entry, mode, endsLine);
    return std::string(scratch.data(), end);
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
    const char* end = WriteEscaped(room.data(), entry, kStringTemplate.escapes);
    return std::string(room.data(), static_cast<std::size_t>(end - room.data()));
}

LineList ConvertLines(const LineList& entries, const std::vector<bool>& endsLine, int mode) {
    if (!IsStyle(mode)) {
        return {};
    }
    LineList lines;
    lines.reserve(entries.size());
    std::string scratch;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        lines.push_back(ConvertedLine(entries[i], mode, EndsLine(endsLine, i), scratch));
    }
    return lines;
}

LineList ConvertLines(LineList&& entries, const std::vector<bool>& endsLine, int mode) {
    if (!IsStyle(mode)) {
        return {};
    }
    std::string scratch;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = ConvertedLine(entries[i], mode, EndsLine(endsLine, i), scratch);
    }
    return std::move(entries);
}

LineList ConvertLines(const LineList& entries, int mode) {
    return ConvertLines(entries, {}, mode);
}

LineList ConvertLines(LineList&& entries, int mode) {
    return ConvertLines(std::move(entries), {}, mode);
}

// The escaped entry comes after the prefix, and the vector steps may write
// a little past it before the suffix is written over that.
constexpr std::size_t LineRoom(const LineTemplate& style) {
    return style.prefix.size() + std::max(style.suffix.size(), vector::kEscapeOverrun);
}

std::size_t ConvertedLineBound(std::size_t entrySize) {
    return std::max(LineRoom(kStringTemplate), LineRoom(kCharTemplate)) + 2 * entrySize;
}

char* WriteConvertedLine(char* out, std::string_view entry, int mode, bool endsLine) {
    switch (mode) {
    case kConvertString:
        return WriteLine<kStringTemplate>(out, entry, endsLine);
    case kConvertChar:
        return WriteLine<kCharTemplate>(out, entry, endsLine);
    default:
        return nullptr;
    }
}

std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, int mode) {
    if (!IsStyle(mode)) {
        return 0;
    }
    return vector::ConvertWholeLines(out, outEnd, text, kMaxEntry, mode == kConvertChar ? kCharFrame : kStringFrame);
}

std::size_t WholeLineRoom() {
    return vector::WholeLineRoom(kMaxEntry);
}

}  // namespace varnelle
