#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace varnelle {

// One set of rules for writing bytes into a C string literal that any C or
// C++ dialect reads back as exactly those bytes: quotes and backslashes
// escaped; a '?' after a '?' written \? so that no trigraph forms; tab and
// line feed as \t and \n; the other control bytes and 0x7F as three octal
// digits, as a hex escape would swallow the hex digits after it; bytes from
// 0x80 on as they are, as the statements of the String and char styles
// write them.

// The most bytes one byte is written as.
constexpr std::size_t kLongestCEscape = 4;

// Writes the bytes escaped at out, which comes after the literal's opening
// quote or text already in it, and has room for kLongestCEscape bytes a
// byte; returns the end of what it wrote. Inline (below), as the progmem
// style writes every line of a page with it.
inline char* WriteCStringText(char* out, std::string_view bytes);

// The bytes as one C string literal, quotes included.
std::string QuotedCString(std::string_view bytes);

// Writes at out, which has room for text.size() bytes, the bytes that the
// text between a literal's quotes stands for, as a compiler reads it, and
// returns the end of what it wrote; nullptr for text that no literal holds,
// or that holds a NUL, which would end the sketch's string there.
char* ReadCStringText(char* out, std::string_view text);

namespace c_literal {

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
inline constexpr std::array<ByteInLiteral, 256> kBytesInLiteral = MakeBytesInLiteral();

// Writes all the slot's bytes, as out always has room for them, and moves
// on by its size: no branch on what the byte is.
inline char* WriteByte(char* out, unsigned char byte) {
    const ByteInLiteral& in = kBytesInLiteral[byte];
    std::memcpy(out, in.text, sizeof in.text);
    return out + in.size;
}

}  // namespace c_literal

inline char* WriteCStringText(char* out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A '?' after a '?' (or after \?) is escaped, so that no "??"
        // stands in the source to start a trigraph.
        if (byte == '?' && out[-1] != '?') {
            *out++ = '?';
        } else {
            out = c_literal::WriteByte(out, byte);
        }
    }
    return out;
}

}  // namespace varnelle
