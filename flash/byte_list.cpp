/*
 * Turns bytes into the text of a C array initializer, 16 to a line, from a table of each byte's
 * "0x..," text built on first use.
 */
#include "byte_list.h"

#include <array>
#include <cstddef>

namespace varnelle::flash {

namespace {

constexpr std::size_t kBytesPerLine = kByteListLineBytes;
constexpr std::size_t kByteTextSize = 5;  // "0x1f,"
constexpr char kHexDigits[] = "0123456789abcdef";

// "0x00," to "0xff,", so that a big image costs one copy a byte.
using ByteTexts = std::array<std::array<char, kByteTextSize>, 256>;

ByteTexts MakeByteTexts() {
    ByteTexts texts{};
    for (std::size_t value = 0; value < texts.size(); ++value) {
        texts[value] = {'0', 'x', kHexDigits[value >> 4], kHexDigits[value & 15], ','};
    }
    return texts;
}

}  // namespace

void AppendByteList(std::string& out, std::string_view bytes) {
    // Built once, on the first call; later calls only copy from it.
    static const ByteTexts kByteTexts = MakeByteTexts();
    const std::size_t lines = (bytes.size() + kBytesPerLine - 1) / kBytesPerLine;
    // Five characters a byte, plus two spaces and a line feed a line: 20 bytes make 2 lines, 106
    // characters.
    out.reserve(out.size() + bytes.size() * kByteTextSize + lines * 3);
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerLine) {
        out += "  ";
        const std::size_t end = std::min(bytes.size(), start + kBytesPerLine);
        for (std::size_t i = start; i < end; ++i) {
            out.append(kByteTexts[static_cast<unsigned char>(bytes[i])].data(), kByteTextSize);
        }
        out += '\n';
    }
}

}  // namespace varnelle::flash
