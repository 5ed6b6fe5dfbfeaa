#include "utf8_page.h"

#include "utf8_lead.h"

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
    const Utf8Lead lead = LeadOf(byte);
    invalid_ = !lead.valid;
    continuationsDue_ = lead.continuations;
    nextLow_ = lead.low;
    nextHigh_ = lead.high;
}

}  // namespace varnelle
