/*
 * Reads little-endian integers and UTF-16 text from a byte vector one field at a time. Word is
 * built from two Byte calls and Dword from two Word calls, so every bounds check happens in Byte.
 * A read past the end sets the overran flag and yields 0 instead of failing.
 */
#include "byte_reader.h"

namespace resources {

std::uint8_t ByteReader::Byte() {
    if (offset_ >= bytes_.size()) {
        overran_ = true;
        return 0;
    }
    return bytes_[offset_++];
}

std::uint16_t ByteReader::Word() {
    std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::uint32_t ByteReader::Dword() {
    std::uint32_t low = Word();
    return low | static_cast<std::uint32_t>(Word()) << 16;
}

std::wstring ByteReader::Text() {
    std::wstring text;
    for (wchar_t c = static_cast<wchar_t>(Word()); c != L'\0' && !overran_; c = static_cast<wchar_t>(Word()))
        text.push_back(c);
    return text;
}

NameOrOrdinal ByteReader::NameOrNumber() {
    NameOrOrdinal field;
    std::size_t start = offset_;
    // Peeks one word. If it is 0xFFFF the field is an ordinal; otherwise the offset is rewound so
    // Text rereads that word as the first character, and a lone 0 gives an empty text.
    if (Word() == 0xFFFF) {
        field.isOrdinal = true;
        field.ordinal = Word();
        return field;
    }
    offset_ = start;
    field.text = Text();
    return field;
}

}  // namespace resources
