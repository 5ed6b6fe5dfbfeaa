/*
 * Writes bytes as C string literal text and reads such text back. QuotedCString sizes for the
 * worst case, writes with WriteCStringText, then trims. ReadCStringText undoes simple and octal
 * escapes.
 */
#include "c_string_literal.h"

namespace varnelle {

namespace {

// The byte a simple escape stands for; 0 for a letter that is none.
char SimpleEscape(char letter) {
    switch (letter) {
    case '"': case '\\': case '?': case '\'': return letter;
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'v': return '\v';
    default: return 0;
    }
}

}  // namespace

std::string QuotedCString(std::string_view bytes) {
    // Filling with '"' makes the first byte the opening quote, which WriteCStringText reads as
    // out[-1]. The slack after the bytes holds the closing quote.
    std::string quoted(1 + kLongestCEscape * bytes.size() + kLongestCEscape, '"');
    char* end = WriteCStringText(quoted.data() + 1, bytes);
    *end++ = '"';
    quoted.resize(static_cast<std::size_t>(end - quoted.data()));
    return quoted;
}

char* ReadCStringText(char* out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bare quote would end the literal.
        if (c == '"') {
            return nullptr;
        }
        if (c != '\\') {
            *out++ = c;
            continue;
        }
        if (++i == text.size()) {
            return nullptr;
        }
        if (const char simple = SimpleEscape(text[i])) {
            *out++ = simple;
            continue;
        }
        unsigned value = 0;
        std::size_t digits = 0;
        // At most three octal digits are read; 'x' gives none, so hex escapes are refused.
        for (; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i) {
            value = value * 8 + static_cast<unsigned>(text[i] - '0');
        }
        // 0 would be a NUL; "\777" is 511, too big for a byte.
        if (digits == 0 || value == 0 || value > 0xFF) {
            return nullptr;
        }
        // The loop stopped one past the last digit, and the outer ++i steps there again.
        --i;
        *out++ = static_cast<char>(value);
    }
    return out;
}

}  // namespace varnelle
