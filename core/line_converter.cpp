#include "line_converter.h"

#include <utility>

namespace varnelle {

namespace {

struct LineTemplate {
    std::string_view prefix;
    std::string_view suffix;
    bool doublesPercent;  // the line is a format string of sprintf
};

constexpr LineTemplate kStringTemplate = {"\thtml += \"", "\\n\";", false};
constexpr LineTemplate kCharTemplate = {"\tsprintf( b,\"", "\\n\");\tp = strcat( p, b);", true};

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

bool NeedsEscape(char byte, bool doublesPercent) {
    return byte == '\\' || byte == '"' || (doublesPercent && byte == '%');
}

std::size_t EscapedSize(std::string_view entry, bool doublesPercent) {
    std::size_t size = entry.size();
    for (const char byte : entry) {
        size += NeedsEscape(byte, doublesPercent) ? 1 : 0;
    }
    return size;
}

// One pass gives what doubling the backslashes and then escaping the quotes
// gives, since the second step only inserts backslashes before quotes.
void AppendEscaped(std::string& out, std::string_view entry, bool doublesPercent) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char byte = entry[i];
        if (NeedsEscape(byte, doublesPercent)) {
            out.append(entry.data() + runStart, i - runStart);
            out += byte == '%' ? '%' : '\\';
            out += byte;
            runStart = i + 1;
        }
    }
    out.append(entry.data() + runStart, entry.size() - runStart);
}

std::string ConvertedLine(std::string_view entry, const LineTemplate& style) {
    std::string line;
    line.reserve(style.prefix.size() + EscapedSize(entry, style.doublesPercent) + style.suffix.size());
    line += style.prefix;
    AppendEscaped(line, entry, style.doublesPercent);
    line += style.suffix;
    return line;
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
    std::string escaped;
    escaped.reserve(EscapedSize(entry, false));
    AppendEscaped(escaped, entry, false);
    return escaped;
}

LineList ConvertLines(const LineList& entries, int mode) {
    const LineTemplate* style = TemplateOf(mode);
    if (!style) {
        return {};
    }
    LineList lines;
    lines.reserve(entries.size());
    for (const std::string& entry : entries) {
        lines.push_back(ConvertedLine(entry, *style));
    }
    return lines;
}

LineList ConvertLines(LineList&& entries, int mode) {
    const LineTemplate* style = TemplateOf(mode);
    if (!style) {
        return {};
    }
    for (std::string& entry : entries) {
        entry = ConvertedLine(entry, *style);
    }
    return std::move(entries);
}

}  // namespace varnelle
