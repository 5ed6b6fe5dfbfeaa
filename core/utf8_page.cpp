#include "utf8_page.h"

namespace varnelle {

namespace {

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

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
    if (byte < 0x80) {
        return;
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        continuationsDue_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        continuationsDue_ = 2;
        nextLow_ = byte == 0xE0 ? 0xA0 : 0x80;   // E0 80-9F would be overlong
        nextHigh_ = byte == 0xED ? 0x9F : 0xBF;  // ED A0-BF would be a surrogate
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        continuationsDue_ = 3;
        nextLow_ = byte == 0xF0 ? 0x90 : 0x80;   // F0 80-8F would be overlong
        nextHigh_ = byte == 0xF4 ? 0x8F : 0xBF;  // F4 90 and up is above U+10FFFF
    } else {
        invalid_ = true;  // a continuation byte out of place, C0, C1 or F5-FF
    }
}

}  // namespace varnelle
