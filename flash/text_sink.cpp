/*
 * Turns bytes into a C array initializer's text in pieces of 65536 bytes, reusing one string, so
 * only a piece's text is held at a time.
 */
#include "text_sink.h"

#include <string>

namespace varnelle::flash {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendByteList(std::string& out, std::string_view bytes) {
    // Five characters a byte ("0x1f,") and three a line, so that the text is never copied to grow.
    const std::size_t lines = (bytes.size() + kByteListLineBytes - 1) / kByteListLineBytes;
    // For example, 20 bytes make 2 lines, and 20 * 5 + 2 * 3 = 106 characters.
    out.reserve(out.size() + bytes.size() * 5 + lines * 3);
    for (std::size_t start = 0; start < bytes.size(); start += kByteListLineBytes) {
        out += "  ";
        for (const char byte : bytes.substr(start, kByteListLineBytes)) {
            const auto value = static_cast<unsigned char>(byte);
            const char text[] = {'0', 'x', kHexDigits[value >> 4], kHexDigits[value & 15], ','};
            out.append(text, sizeof text);
        }
        out += '\n';
    }
}

}  // namespace

bool WriteByteList(const TextSink& sink, std::string_view bytes) {
    // A whole number of lines, so each piece breaks its lines where the whole would. Empty bytes
    // never call the sink and return true.
    constexpr std::size_t kPiece = kByteListLineBytes * 4096;
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        text.clear();
        AppendByteList(text, bytes.substr(at, kPiece));
        if (!sink(text)) {
            return false;
        }
    }
    return true;
}

}  // namespace varnelle::flash
