#include "line_converter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace varnelle {

namespace {

// How each byte is written: as itself, or as its escape and then itself.
struct EscapeTable {
    std::array<std::array<char, 2>, 256> bytes{};
    std::array<unsigned char, 256> sizes{};
};

constexpr EscapeTable MakeEscapes(bool doublesPercent) {
    EscapeTable table;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        table.bytes[byte][0] = static_cast<char>(byte);
        table.sizes[byte] = 1;
    }
    for (const char byte : {'\\', '"', '%'}) {
        if (byte != '%' || doublesPercent) {
            const auto index = static_cast<unsigned char>(byte);
            table.bytes[index][0] = byte == '%' ? '%' : '\\';
            table.bytes[index][1] = byte;
            table.sizes[index] = 2;
        }
    }
    return table;
}

struct LineTemplate {
    std::string_view prefix;
    std::string_view suffix;
    EscapeTable escapes;
};

constexpr LineTemplate kStringTemplate = {"\thtml += \"", "\\n\";", MakeEscapes(false)};
// Its line is the format string of sprintf, so a percent sign must be %%.
constexpr LineTemplate kCharTemplate = {"\tsprintf( b,\"", "\\n\");\tp = strcat( p, b);", MakeEscapes(true)};

const LineTemplate* TemplateOf(int mode) {
    switch (mode) {
    case kConvertString:
        return &kStringTemplate;
    case kConvertChar:
        return &kCharTemplate;
    default:
        return nullptr;
    }
}

// One pass gives what doubling the backslashes and then escaping the quotes
// gives, since the second step only inserts backslashes before quotes.
// Needs room for two bytes an entry byte; returns the end of what it wrote.
char* WriteEscaped(char* out, std::string_view entry, const EscapeTable& escapes) {
    for (const char byte : entry) {
        const auto index = static_cast<unsigned char>(byte);
        // Two bytes every time, with no branch, as escapes in a page come too
        // often to be predicted; the next byte overwrites a spare second one.
        std::memcpy(out, escapes.bytes[index].data(), 2);
        out += escapes.sizes[index];
    }
    return out;
}

void AppendLine(std::string& text, std::string_view entry, const LineTemplate& style) {
    const std::size_t start = text.size();
    text.resize(start + style.prefix.size() + 2 * entry.size() + style.suffix.size());
    char* out = &text[start];
    out = std::copy(style.prefix.begin(), style.prefix.end(), out);
    out = WriteEscaped(out, entry, style.escapes);
    out = std::copy(style.suffix.begin(), style.suffix.end(), out);
    text.resize(static_cast<std::size_t>(out - text.data()));
}

// The line is built in scratch, then copied out with just the room it needs.
std::string ConvertedLine(std::string_view entry, const LineTemplate& style, std::string& scratch) {
    scratch.clear();
    AppendLine(scratch, entry, style);
    return scratch;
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

LineList ConvertLines(const LineList& entries, int mode) {
    const LineTemplate* style = TemplateOf(mode);
    if (!style) {
        return {};
    }
    LineList lines;
    lines.reserve(entries.size());
    std::string scratch;
    for (const std::string& entry : entries) {
        lines.push_back(ConvertedLine(entry, *style, scratch));
    }
    return lines;
}

LineList ConvertLines(LineList&& entries, int mode) {
    const LineTemplate* style = TemplateOf(mode);
    if (!style) {
        return {};
    }
    std::string scratch;
    for (std::string& entry : entries) {
        entry = ConvertedLine(entry, *style, scratch);
    }
    return std::move(entries);
}

bool AppendConvertedLine(std::string& text, std::string_view entry, int mode) {
    const LineTemplate* style = TemplateOf(mode);
    if (!style) {
        return false;
    }
    AppendLine(text, entry, *style);
    return true;
}

}  // namespace varnelle
