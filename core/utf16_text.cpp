#include "utf16_text.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "utf8_page.h"

namespace varnelle {

namespace {

// The system counts in int, so a longer text goes in pieces, each cut
// before a character's first byte, where the pieces convert as the whole.
constexpr std::size_t kLargestPiece = std::size_t{1} << 20;

std::size_t PieceLength(std::string_view bytes) {
    if (bytes.size() <= kLargestPiece) {
        return bytes.size();
    }
    for (std::size_t back = 0; back <= 3; ++back) {
        if (!IsUtf8Continuation(bytes[kLargestPiece - back])) {
            return kLargestPiece - back;
        }
    }
    return kLargestPiece;  // four continuation bytes: the last belongs to no character
}

int IntLength(std::size_t length) {
    return static_cast<int>(std::min<std::size_t>(length, INT_MAX));
}

// Writes the units into out, room of them at most, or with no out only
// counts them; returns how many there are.
std::size_t ConvertToWide(std::string_view bytes, wchar_t* out, std::size_t room) {
    std::size_t units = 0;
    while (!bytes.empty()) {
        const std::size_t piece = PieceLength(bytes);
        units += static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(piece),
                                                              out ? out + units : nullptr,
                                                              out ? IntLength(room - units) : 0));
        bytes.remove_prefix(piece);
    }
    return units;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view bytes) {
    // No character takes more units than bytes.
    std::wstring text(bytes.size(), L'\0');
    text.resize(ConvertToWide(bytes, text.data(), text.size()));
    return text;
}

std::size_t WideLengthOfUtf8(std::string_view bytes) {
    return ConvertToWide(bytes, nullptr, 0);
}

void WriteWideFromUtf8(std::string_view bytes, wchar_t* out, std::size_t length) {
    ConvertToWide(bytes, out, length);
}

// Only for names and arguments, far shorter than an int counts.
bool Utf8FromWide(std::wstring_view text, std::string& bytes) {
    bytes.clear();
    if (text.empty()) {
        return true;
    }
    const auto convert = [text](DWORD flags, char* out, int room) {
        return WideCharToMultiByte(CP_UTF8, flags, text.data(), IntLength(text.size()), out, room, nullptr, nullptr);
    };
    bytes.resize(static_cast<std::size_t>(convert(0, nullptr, 0)));
    convert(0, bytes.data(), static_cast<int>(bytes.size()));
    return convert(WC_ERR_INVALID_CHARS, nullptr, 0) > 0;
}

}  // namespace varnelle
