#include "statement_decoder.h"

#include <cstring>

#include "unescaper.h"
#include "vector/vector_steps.h"

namespace varnelle {

namespace {

constexpr vector::StatementFrame kStringStatement = {"\thtml += \"", "\";", false};
constexpr vector::StatementFrame kCharStatement = {"\tsprintf( b,\"", "\");\tp = strcat( p, b);", true};
constexpr vector::StatementFrame kStatements[2] = {kStringStatement, kCharStatement};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && std::memcmp(text.data(), start.data(), start.size()) == 0;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::memcmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

// Whether the text ends in the escape \n: an n after a backslash that
// leads a pair, as an odd run of backslashes ends in one.
bool EndsInNewlineEscape(std::string_view text) {
    if (text.size() < 2 || text.back() != 'n') {
        return false;
    }
    std::size_t backslashes = 0;
    for (std::size_t i = text.size() - 1; i > 0 && text[i - 1] == '\\'; --i) {
        ++backslashes;
    }
    return backslashes % 2 == 1;
}

// Each style its own copy, so that its prefix and tail are compared with
// sizes known when compiling.
template <const vector::StatementFrame& style>
char* DecodeWith(char* out, std::string_view line) {
    if (!StartsWith(line, style.prefix) || !EndsWith(line, style.tail) ||
        line.size() < style.prefix.size() + style.tail.size()) {
        return nullptr;
    }
    std::string_view text = line.substr(style.prefix.size(), line.size() - style.prefix.size() - style.tail.size());
    const bool endsLine = EndsInNewlineEscape(text);
    if (endsLine) {
        text.remove_suffix(2);
    }
    out = UnescapeText(out, text, style.doublesPercent);
    if (out && endsLine) {
        *out++ = '\n';
    }
    return out;
}

}  // namespace

char* DecodeStatement(char* out, std::string_view line) {
    if (line.size() > kLongestStatement) {
        return nullptr;
    }
    return StartsWith(line, kCharStatement.prefix) ? DecodeWith<kCharStatement>(out, line)
                                                   : DecodeWith<kStringStatement>(out, line);
}

std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t& lines) {
    return vector::DecodeStatements(out, outEnd, text, kLongestStatement, kStatements, lines);
}

std::size_t StatementRoom() {
    return vector::StatementRoom(kLongestStatement);
}

}  // namespace varnelle
