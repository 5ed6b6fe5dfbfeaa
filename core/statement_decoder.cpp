#include "statement_decoder.h"

#include "sketch_line.h"
#include "unescaper.h"
#include "vector/vector_steps.h"

namespace varnelle {

namespace {

constexpr vector::StatementFrame MakeFrame(const Style& style) {
    return {style.prefix, style.closing, style.doublesPercent};
}

constexpr vector::StatementFrame kFrames[2] = {MakeFrame(StyleOf(kConvertString)), MakeFrame(StyleOf(kConvertChar))};

// What a statement starts with once the blanks before it are left aside.
constexpr std::string_view Opening(ConvertMode mode) {
    return StyleOf(mode).prefix.substr(IndentSize(StyleOf(mode)));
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

// Each style its own copy, so that its opening and closing are compared
// with sizes known when compiling.
template <ConvertMode kMode>
char* DecodeWith(char* out, std::string_view line) {
    constexpr std::string_view opening = Opening(kMode);
    constexpr const Style& style = StyleOf(kMode);
    if (!StartsWith(line, opening) || !EndsWith(line, style.closing) ||
        line.size() < opening.size() + style.closing.size()) {
        return nullptr;
    }
    std::string_view text = line.substr(opening.size(), line.size() - opening.size() - style.closing.size());
    const bool endsLine = EndsInNewlineEscape(text);
    if (endsLine) {
        text.remove_suffix(kNewlineEscape.size());
    }
    out = UnescapeText(out, text, style.doublesPercent);
    if (out && endsLine) {
        *out++ = '\n';
    }
    return out;
}

}  // namespace

char* DecodeStatement(char* out, std::string_view line) {
    line = WithoutBlanksAround(line);
    if (line.size() > kLongestStatement) {
        return nullptr;
    }
    return StartsWith(line, Opening(kConvertChar)) ? DecodeWith<kConvertChar>(out, line)
                                                   : DecodeWith<kConvertString>(out, line);
}

std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t& lines) {
    return vector::DecodeStatements(out, outEnd, text, kLongestStatement, kFrames, lines);
}

std::size_t StatementRoom() {
    return vector::StatementRoom(kLongestStatement);
}

}  // namespace varnelle
