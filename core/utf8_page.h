#pragma once

#include <cstddef>
#include <string_view>

namespace varnelle {

// A page is a UTF-8 page when its text is strictly valid UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF, no cut-off character) and
// holds at least one byte of 0x80 or above, or when it starts with the
// UTF-8 byte-order mark. Pure ASCII is no UTF-8 page: it reads the same in
// the ANSI code page.
bool IsUtf8Page(std::string_view text);

// The same test on text fed in any chunks.
class Utf8PageDetector {
public:
    void Feed(std::string_view text);
    bool IsUtf8Page() const;

private:
    void FeedByte(unsigned char byte);

    std::size_t bytesSeen_ = 0;  // counted only up to the byte-order mark's length
    bool startsWithMark_ = true;
    bool holdsHighByte_ = false;
    bool invalid_ = false;
    int continuationsDue_ = 0;
    // The range the next continuation byte must fall in.
    unsigned char nextLow_ = 0x80;
    unsigned char nextHigh_ = 0xBF;
};

// A byte that goes on a character begun before it (10xxxxxx): a piece of
// UTF-8 text cut before one cuts a character.
inline bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How many bytes at the end of UTF-8 bytes start a character that they do
// not finish (0 to 3).
std::size_t CutUtf8CharacterLength(std::string_view bytes);

}  // namespace varnelle
