#include "c_string_literal.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace varnelle {

namespace {

// How each byte is written: as it is, or escaped.
struct ByteInLiteral {
    char text[kLongestCEscape];
    unsigned char size;
};

constexpr std::array<ByteInLiteral, 256> MakeBytesInLiteral() {
    std::array<ByteInLiteral, 256> bytes{};
    for (int byte = 0; byte < 256; ++byte) {
        ByteInLiteral& in = bytes[byte];
        if ((byte >= 0x20 && byte < 0x7F) || byte >= 0x80) {
            in = {{static_cast<char>(byte)}, 1};
        } else {
            in = {{'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                   static_cast<char>('0' + (byte & 7))},
                  4};
        }
    }
    bytes['"'] = {{'\\', '"'}, 2};
    bytes['\\'] = {{'\\', '\\'}, 2};
    bytes['?'] = {{'\\', '?'}, 2};
    bytes['\t'] = {{'\\', 't'}, 2};
    bytes['\n'] = {{'\\', 'n'}, 2};
    return bytes;
}
constexpr std::array<ByteInLiteral, 256> kBytesInLiteral = MakeBytesInLiteral();

// Whether any of the eight bytes of word needs escaping, found for all of
// them at once: a byte below 0x20, a quote, a backslash, a '?' or 0x7F.
bool NeedsEscape(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const auto holdsZero = [](std::uint64_t w) { return ((w - kOnes) & ~w & kHighs) != 0; };
    const bool holdsControl = ((word - kOnes * 0x20) & ~word & kHighs) != 0;
    return holdsControl || holdsZero(word ^ (kOnes * '"')) || holdsZero(word ^ (kOnes * '\\')) ||
           holdsZero(word ^ (kOnes * '?')) || holdsZero(word ^ (kOnes * 0x7F));
}

// Writes all the slot's bytes, as out always has room for them, and moves
// on by its size: no branch on what the byte is.
char* WriteByte(char* out, unsigned char byte) {
    const ByteInLiteral& in = kBytesInLiteral[byte];
    std::memcpy(out, in.text, sizeof in.text);
    return out + in.size;
}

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

char* WriteCStringText(char* out, std::string_view bytes) {
    const char* in = bytes.data();
    const char* const end = in + bytes.size();
    while (in != end) {
        // Most of a page goes as it is, eight bytes at a time; eight bytes
        // with one to escape go one by one.
        const char* stop = end;
        if (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            if (!NeedsEscape(word)) {
                std::memcpy(out, in, 8);
                in += 8;
                out += 8;
                continue;
            }
            stop = in + 8;
        }
        for (; in != stop; ++in) {
            const unsigned char byte = static_cast<unsigned char>(*in);
            // A '?' after a '?' (or after \?) is escaped, so that no "??"
            // stands in the source to start a trigraph.
            if (byte == '?' && out[-1] != '?') {
                *out++ = '?';
            } else {
                out = WriteByte(out, byte);
            }
        }
    }
    return out;
}

std::string QuotedCString(std::string_view bytes) {
    std::string quoted(1 + kLongestCEscape * bytes.size() + kLongestCEscape, '"');
    char* end = WriteCStringText(quoted.data() + 1, bytes);
    *end++ = '"';
    quoted.resize(static_cast<std::size_t>(end - quoted.data()));
    return quoted;
}

char* ReadCStringText(char* out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
        for (; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i) {
            value = value * 8 + static_cast<unsigned>(text[i] - '0');
        }
        if (digits == 0 || value == 0 || value > 0xFF) {
            return nullptr;
        }
        --i;
        *out++ = static_cast<char>(value);
    }
    return out;
}

}  // namespace varnelle
