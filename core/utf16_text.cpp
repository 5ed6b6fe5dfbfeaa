#include "utf16_text.h"

#include "utf8_lead.h"

namespace varnelle {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Hands take each UTF-16 unit of the bytes' text in turn.
template <typename Take>
void ForEachUnit(std::string_view bytes, Take take) {
    const auto byteAt = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Utf8Lead lead = LeadOf(byteAt(i));
        char32_t codePoint = byteAt(i) & lead.payloadMask;
        ++i;
        unsigned char low = lead.low;
        unsigned char high = lead.high;
        int taken = 0;
        for (; lead.valid && taken < lead.continuations && i < bytes.size(); ++taken, ++i) {
            if (byteAt(i) < low || byteAt(i) > high) {
                break;
            }
            codePoint = (codePoint << 6) | (byteAt(i) & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (!lead.valid || taken < lead.continuations) {
            codePoint = kReplacement;  // one for the whole of what was valid of it
        }
        if (codePoint >= 0x10000) {
            take(static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            take(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            take(static_cast<wchar_t>(codePoint));
        }
    }
}

void AppendUtf8(char32_t codePoint, std::string& bytes) {
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
        return;
    }
    const int continuations = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    static const unsigned char kLeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    bytes += static_cast<char>(kLeadMarks[continuations] | (codePoint >> (6 * continuations)));
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) {
        bytes += static_cast<char>(0x80 | ((codePoint >> shift) & 0x3F));
    }
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    ForEachUnit(bytes, [&text](wchar_t unit) { text += unit; });
    return text;
}

std::size_t WideLengthOfUtf8(std::string_view bytes) {
    std::size_t length = 0;
    ForEachUnit(bytes, [&length](wchar_t) { ++length; });
    return length;
}

void WriteWideFromUtf8(std::string_view bytes, wchar_t* out) {
    ForEachUnit(bytes, [&out](wchar_t unit) { *out++ = unit; });
}

bool Utf8FromWide(std::wstring_view text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    bool valid = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = static_cast<char32_t>(text[i]);
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            unit = kReplacement;
            valid = false;
        }
        AppendUtf8(unit, bytes);
    }
    return valid;
}

std::size_t CutUtf8CharacterLength(std::string_view bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const unsigned char byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: its lead byte is further back
        }
        const Utf8Lead lead = LeadOf(byte);
        const std::size_t length = lead.valid ? static_cast<std::size_t>(lead.continuations) + 1 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace varnelle
