#include "statement_decoder.h"

#include <cstring>

#include "byte_scan.h"

namespace varnelle {

namespace {

struct StatementTemplate {
    std::string_view prefix;
    // What follows the closing quote of the text.
    std::string_view tail;
    bool doublesPercent;
};

constexpr StatementTemplate kStringStatement = {"\thtml += \"", "\";", false};
constexpr StatementTemplate kCharStatement = {"\tsprintf( b,\"", "\");\tp = strcat( p, b);", true};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Undoes the escaping of the quoted text: \\ and \" (and %% where percent
// signs are doubled) give one byte each, and \n may stand last; any other
// backslash, quote or percent sign means the line is not a statement.
template <unsigned char... kSpecial>
char* Unescape(char* out, const char* in, const char* end) {
    for (;;) {
        const char* special = FindFirstOf<kSpecial...>(in, end);
        std::memcpy(out, in, static_cast<std::size_t>(special - in));
        out += special - in;
        if (special == end) {
            return out;
        }
        const char next = special + 1 < end ? special[1] : '\0';
        if (*special == '%' && next == '%') {
            *out++ = '%';
        } else if (*special == '\\' && (next == '\\' || next == '"')) {
            *out++ = next;
        } else if (*special == '\\' && next == 'n' && special + 2 == end) {
            *out++ = '\n';
        } else {
            return nullptr;
        }
        in = special + 2;
    }
}

char* DecodeWith(char* out, std::string_view line, const StatementTemplate& style) {
    if (!StartsWith(line, style.prefix) || !EndsWith(line, style.tail) ||
        line.size() < style.prefix.size() + style.tail.size()) {
        return nullptr;
    }
    const char* text = line.data() + style.prefix.size();
    const char* textEnd = line.data() + line.size() - style.tail.size();
    return style.doublesPercent ? Unescape<'\\', '"', '%'>(out, text, textEnd)
                                : Unescape<'\\', '"'>(out, text, textEnd);
}

}  // namespace

char* DecodeStatement(char* out, std::string_view line) {
    if (line.size() > kLongestStatement) {
        return nullptr;
    }
    const StatementTemplate& style = StartsWith(line, kCharStatement.prefix) ? kCharStatement : kStringStatement;
    return DecodeWith(out, line, style);
}

}  // namespace varnelle
