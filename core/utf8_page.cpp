#include "utf8_page.h"

namespace varnelle {

namespace {

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// What a byte that starts a UTF-8 character asks of the bytes after it:
// how many continuation bytes, and the range the first of them must fall
// in (narrower than 80-BF after a lead byte that could start an overlong
// form, a surrogate or a code point above U+10FFFF). An ASCII byte asks for
// none; a byte that starts no character has no lead at all.
struct Utf8Lead {
    bool valid;
    int continuations;
    unsigned char low;
    unsigned char high;
};

constexpr Utf8Lead LeadOf(unsigned char byte) {
    if (byte < 0x80) {
        return {true, 0, 0x80, 0xBF};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {true, 1, 0x80, 0xBF};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        // E0 80-9F would be overlong, ED A0-BF a surrogate.
        return {true, 2, static_cast<unsigned char>(byte == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(byte == 0xED ? 0x9F : 0xBF)};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        // F0 80-8F would be overlong, F4 90 and up above U+10FFFF.
        return {true, 3, static_cast<unsigned char>(byte == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(byte == 0xF4 ? 0x8F : 0xBF)};
    }
    // A continuation byte out of place, C0, C1 or F5-FF.
    return {false, 0, 0x80, 0xBF};
}

}  // namespace

bool IsUtf8Page(std::string_view text) {
    Utf8PageDetector detector;
    detector.Feed(text);
    return detector.IsUtf8Page();
}

void Utf8PageDetector::Feed(std::string_view text) {
    for (const char character : text) {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (byte < 0x80 && continuationsDue_ == 0 && bytesSeen_ >= sizeof kByteOrderMark) {
            continue;  // ASCII between characters changes nothing
        }
        FeedByte(byte);
    }
}

bool Utf8PageDetector::IsUtf8Page() const {
    const bool marked = startsWithMark_ && bytesSeen_ == sizeof kByteOrderMark;
    return marked || (holdsHighByte_ && !invalid_ && continuationsDue_ == 0);
}

void Utf8PageDetector::FeedByte(unsigned char byte) {
    if (bytesSeen_ < sizeof kByteOrderMark) {
        startsWithMark_ = startsWithMark_ && byte == kByteOrderMark[bytesSeen_];
        ++bytesSeen_;
    }
    if (byte >= 0x80) {
        holdsHighByte_ = true;
    }
    if (invalid_) {
        return;
    }
    if (continuationsDue_ > 0) {
        invalid_ = byte < nextLow_ || byte > nextHigh_;
        --continuationsDue_;
        nextLow_ = 0x80;
        nextHigh_ = 0xBF;
        return;
    }
    const Utf8Lead lead = LeadOf(byte);
    invalid_ = !lead.valid;
    continuationsDue_ = lead.continuations;
    nextLow_ = lead.low;
    nextHigh_ = lead.high;
}

std::size_t CutUtf8CharacterLength(std::string_view bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const unsigned char byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (IsUtf8Continuation(static_cast<char>(byte))) {
            continue;  // a continuation byte: its lead byte is further back
        }
        const std::size_t length = static_cast<std::size_t>(LeadOf(byte).continuations) + 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace varnelle
