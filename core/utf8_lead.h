#pragma once

namespace varnelle {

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
    unsigned char payloadMask;  // the bits of the lead byte that belong to the code point
};

constexpr Utf8Lead LeadOf(unsigned char byte) {
    if (byte < 0x80) {
        return {true, 0, 0x80, 0xBF, 0x7F};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {true, 1, 0x80, 0xBF, 0x1F};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        // E0 80-9F would be overlong, ED A0-BF a surrogate.
        return {true, 2, static_cast<unsigned char>(byte == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(byte == 0xED ? 0x9F : 0xBF), 0x0F};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        // F0 80-8F would be overlong, F4 90 and up above U+10FFFF.
        return {true, 3, static_cast<unsigned char>(byte == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(byte == 0xF4 ? 0x8F : 0xBF), 0x07};
    }
    // A continuation byte out of place, C0, C1 or F5-FF.
    return {false, 0, 0x80, 0xBF, 0};
}

}  // namespace varnelle
