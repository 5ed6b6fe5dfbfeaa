/*
 * Turns UTF-8 bytes into UTF-16 by asking the system first for the length and then for the text.
 * It also finds how many trailing bytes begin a UTF-8 character that the string cuts off.
 */
#include "utf8_text.h"

#include <windows.h>

#include <limits>

std::wstring WideFromUtf8(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return std::wstring();
    const int byteCount = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), byteCount, nullptr, 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), byteCount, text.data(), length);
    return text;
}

size_t CutUtf8CharacterLength(const std::string& bytes) {
    for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const unsigned char byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: its lead byte is further back
        // Example: for a string ending in E3 81, the last byte is a continuation byte and the one
        // before it leads a 3-byte character. Since 3 > 2, the answer is that 2 bytes are cut. A
        // complete tail gives 0.
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}
