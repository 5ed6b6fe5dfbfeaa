#include "progmem_literal.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace varnelle {

namespace {

constexpr std::string_view kHeadStart = "const char ";
constexpr std::string_view kHeadEnd = "[] PROGMEM =";
constexpr std::string_view kLiteralStart = "  \"";

// Bytes that go into a literal as they are: printable ASCII but the quote,
// the backslash and '?', and every byte from 0x80 on.
constexpr std::array<bool, 256> MakePlainBytes() {
    std::array<bool, 256> plain{};
    for (int byte = 0; byte < 256; ++byte) {
        plain[byte] = (byte >= 0x20 && byte < 0x7F) || byte >= 0x80;
    }
    plain['"'] = plain['\\'] = plain['?'] = false;
    return plain;
}
constexpr std::array<bool, 256> kPlainBytes = MakePlainBytes();

char* WriteEscape(char* out, unsigned char byte) {
    *out++ = '\\';
    if (byte == '"' || byte == '\\' || byte == '?') {
        *out++ = static_cast<char>(byte);
    } else if (byte == '\t') {
        *out++ = 't';
    } else if (byte == '\n') {
        *out++ = 'n';
    } else {
        *out++ = static_cast<char>('0' + (byte >> 6));
        *out++ = static_cast<char>('0' + ((byte >> 3) & 7));
        *out++ = static_cast<char>('0' + (byte & 7));
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsNameCharacter(char c, bool first) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (!first && c >= '0' && c <= '9');
}

bool IsHead(std::string_view line) {
    if (!StartsWith(line, kHeadStart) || !EndsWith(line, kHeadEnd) ||
        line.size() <= kHeadStart.size() + kHeadEnd.size()) {
        return false;
    }
    const std::string_view name = line.substr(kHeadStart.size(), line.size() - kHeadStart.size() - kHeadEnd.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!IsNameCharacter(name[i], i == 0)) {
            return false;
        }
    }
    return true;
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

// The text between a literal's quotes as the compiler reads it; nullptr for
// text no literal holds, or one that would hold a NUL, as that would end
// the sketch's string there.
char* UnescapeLiteral(char* out, std::string_view text) {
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

}  // namespace

std::string ProgmemHead(std::string_view name) {
    std::string head(kHeadStart);
    head.append(name).append(kHeadEnd).push_back('\n');
    return head;
}

char* WriteProgmemLiteral(char* out, std::string_view piece, bool endsLine) {
    out = std::copy(kLiteralStart.begin(), kLiteralStart.end(), out);
    for (const char c : piece) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // A '?' after a '?' (or after \?) is escaped, so that no "??" stands
        // in the source to start a trigraph.
        if (kPlainBytes[byte] || (byte == '?' && out[-1] != '?')) {
            *out++ = c;
        } else {
            out = WriteEscape(out, byte);
        }
    }
    if (endsLine) {
        out = WriteEscape(out, '\n');
    }
    *out++ = '"';
    *out++ = '\n';
    return out;
}

char* DecodeProgmemLine(char* out, std::string_view line) {
    if (IsHead(line)) {
        return out;
    }
    if (!StartsWith(line, kLiteralStart)) {
        return nullptr;
    }
    std::string_view text = line.substr(kLiteralStart.size());
    if (EndsWith(text, "\";")) {
        text.remove_suffix(2);
    } else if (EndsWith(text, "\"")) {
        text.remove_suffix(1);
    } else {
        return nullptr;
    }
    return UnescapeLiteral(out, text);
}

}  // namespace varnelle
