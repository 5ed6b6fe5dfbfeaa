#pragma once

#include <array>

namespace varnelle {

// Which bytes start a double-byte character in a multibyte code page.
// Scans by character use it so that the second byte of a character is never
// taken for a CR or LF.
class CodePage {
public:
    static CodePage SingleByte();
    static CodePage ShiftJis();  // code page 932
    // The C run time's multibyte code page as the current locale sets it
    // (the system ANSI code page on Windows once setlocale has chosen it).
    // Only a double-byte code page has lead bytes: in UTF-8 no character
    // holds a CR or LF byte, so it scans like a single-byte one.
    static CodePage FromCurrentLocale();
    // FromCurrentLocale, worked out once on first use and kept; call it
    // after the program has set its locale.
    static const CodePage& Current();

    bool IsLeadByte(unsigned char byte) const { return lead_[byte]; }
    bool HasLeadBytes() const { return hasLeadBytes_; }

private:
    void MarkLeadBytes(unsigned char first, unsigned char last);

    std::array<bool, 256> lead_{};
    bool hasLeadBytes_ = false;
};

}  // namespace varnelle
