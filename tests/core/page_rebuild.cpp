#include "page_rebuild.h"

#include <algorithm>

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

// The text one sketch line adds, by the style its opening names.
std::optional<std::string> ReadSketchLine(std::string_view line) {
    for (const Style& style : {kString, kChar}) {
        if (line.size() > kLongestStatement || !StartsWith(line, style.opening)) {
            continue;
        }
        std::size_t at = style.opening.size();
        std::optional<std::string> text = ReadLiteral(line, at, style.isFormat, true);
        const std::size_t lineFeed = text ? text->find('\n') : std::string::npos;
        if (!text || line.substr(at) != style.closing || (lineFeed != std::string::npos && lineFeed + 1 != text->size())) {
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

}  // namespace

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
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::optional<std::string> text = ReadSketchLine(line);
        if (!text) {
            return std::nullopt;
        }
        page += *text;
    }
    return page;
}

}  // namespace varnelle::test
