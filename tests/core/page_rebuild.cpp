#include "page_rebuild.h"

#include <algorithm>
#include <cstring>

#include "line_converter.h"
#include "statement_decoder.h"

namespace varnelle::test {

namespace {

constexpr std::size_t kCharBufferSize = 4096;

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Reads the C string literal that statement holds from at to its closing
// quote; at ends past that quote. The char style's literal is also a
// format string, whose only directive may be %%. A CR or NUL byte in it
// ends the statement's use, unless taken as a byte like any other.
std::optional<std::string> ReadLiteral(std::string_view statement, std::size_t& at, bool isFormat,
                                       bool takesAnyByte = false) {
    std::string text;
    while (at < statement.size()) {
        const char c = statement[at++];
        if (c == '"') {
            return text;
        }
        if (!takesAnyByte && (c == '\n' || c == '\r' || c == '\0')) {
            return std::nullopt;  // a raw line end or NUL would not compile or would cut the string
        }
        if (c == '\\') {
            if (at == statement.size()) {
                return std::nullopt;
            }
            const char escaped = statement[at++];
            if (escaped == 'n') {
                text += '\n';
            } else if (escaped == '\\' || escaped == '"') {
                text += escaped;
            } else {
                return std::nullopt;  // no other escape is written
            }
        } else if (c == '%' && isFormat) {
            if (at == statement.size() || statement[at++] != '%') {
                return std::nullopt;
            }
            text += '%';
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

struct Style {
    std::string_view opening;
    std::string_view closing;
    bool isFormat;
};

constexpr Style kString = {"\thtml += \"", ";", false};
constexpr Style kChar = {"\tsprintf( b,\"", ");\tp = strcat( p, b);", true};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text one sketch line adds, by the style its opening names, the tab
// before it aside; blanks around the line, and CRs after it, are no part
// of it.
std::optional<std::string> ReadSketchLine(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    for (const Style& style : {kString, kChar}) {
        const std::string_view opening = style.opening.substr(1);
        if (line.size() > kLongestStatement || !StartsWith(line, opening)) {
            continue;
        }
        std::size_t at = opening.size();
        std::optional<std::string> text = ReadLiteral(line, at, style.isFormat, true);
        const std::size_t lineFeed = text ? text->find('\n') : std::string::npos;
        if (!text || line.substr(at) != style.closing || (lineFeed != std::string::npos && lineFeed + 1 != text->size())) {
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

bool IsTrigraph(std::string_view text, std::size_t at) {
    return text.substr(at, 2) == "??" && at + 2 < text.size() && std::strchr("=/'()!<>-", text[at + 2]) != nullptr;
}

int DigitValue(char c, int base) {
    int value = 99;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// One escape after its backslash, as C reads it: octal takes up to three
// digits, hex every hex digit that follows.
std::optional<char> ReadEscape(std::string_view literal, std::size_t& at) {
    if (at == literal.size()) {
        return std::nullopt;
    }
    switch (const char c = literal[at]) {
    case 'n': ++at; return '\n';
    case 't': ++at; return '\t';
    case '\\': case '"': case '?': case '\'': ++at; return c;
    default: break;
    }
    const int base = literal[at] == 'x' ? 16 : 8;
    at += base == 16 ? 1 : 0;
    int value = 0;
    int digits = 0;
    while (at < literal.size() && DigitValue(literal[at], base) >= 0 && (base == 16 || digits < 3)) {
        value = value * base + DigitValue(literal[at++], base);
        ++digits;
    }
    if (digits == 0 || value > 0xFF) {
        return std::nullopt;
    }
    return static_cast<char>(value);
}

// The bytes of one literal line ("  \"...\"", or with ";" after it when
// last is set).
std::optional<std::string> ReadLiteralLine(std::string_view line, bool last) {
    const std::string_view end = last ? "\";" : "\"";
    if (line.substr(0, 3) != "  \"" || line.size() < 3 + end.size() ||
        line.substr(line.size() - end.size()) != end) {
        return std::nullopt;
    }
    const std::string_view literal = line.substr(3, line.size() - 3 - end.size());
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (IsTrigraph(line, at)) {
            return std::nullopt;  // replaced before anything else is read
        }
    }
    std::string text;
    for (std::size_t at = 0; at < literal.size();) {
        const char c = literal[at++];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return std::nullopt;  // ends the literal early, or a raw control byte
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        const std::optional<char> escaped = ReadEscape(literal, at);
        if (!escaped) {
            return std::nullopt;
        }
        text += *escaped;
    }
    return text;
}

}  // namespace

std::optional<std::string> RebuildFromProgmem(std::string_view definition) {
    constexpr std::string_view kHead = "const char page[] PROGMEM =\n";
    if (definition.substr(0, kHead.size()) != kHead || definition.empty() || definition.back() != '\n') {
        return std::nullopt;
    }
    definition.remove_prefix(kHead.size());
    std::string page;
    while (!definition.empty()) {
        const std::size_t lineEnd = definition.find('\n');
        const std::string_view line = definition.substr(0, lineEnd);
        definition.remove_prefix(lineEnd + 1);
        if (line.size() > kLongestStatement) {
            return std::nullopt;
        }
        const std::optional<std::string> text = ReadLiteralLine(line, definition.empty());
        if (!text) {
            return std::nullopt;
        }
        page += *text;
    }
    return page.find('\0') == std::string::npos ? std::optional<std::string>(page) : std::nullopt;
}

std::string ExpectedRebuild(std::string_view fileBytes) {
    fileBytes = fileBytes.substr(0, fileBytes.find('\x1A'));
    std::string text;
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        const char c = fileBytes[i];
        if (c == '\r') {
            text += '\n';
            if (i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') {
                ++i;
            }
        } else if (c != '\0') {
            text += c;
        }
    }
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    return text;
}

std::optional<std::string> RebuildFromStatements(const LineList& statements, int mode) {
    const bool isChar = mode == kConvertChar;
    const std::string_view opening = isChar ? "\tsprintf( b,\"" : "\thtml += \"";
    const std::string_view closing = isChar ? ");\tp = strcat( p, b);" : ";";
    std::string page;
    for (const std::string& statement : statements) {
        if (!StartsWith(statement, opening)) {
            return std::nullopt;
        }
        std::size_t at = opening.size();
        const std::optional<std::string> text = ReadLiteral(statement, at, isChar);
        if (!text || statement.substr(at) != closing || (isChar && text->size() >= kCharBufferSize)) {
            return std::nullopt;
        }
        page += *text;
    }
    return page;
}

std::optional<std::string> RebuildFromSketch(std::string_view sketch) {
    std::string page;
    while (!sketch.empty()) {
        const std::size_t lineEnd = std::min(sketch.find('\n'), sketch.size());
        std::string_view line = sketch.substr(0, lineEnd);
        sketch.remove_prefix(std::min(lineEnd + 1, sketch.size()));
        const std::optional<std::string> text = ReadSketchLine(line);
        if (!text) {
            return std::nullopt;
        }
        page += *text;
    }
    return page;
}

}  // namespace varnelle::test
