#include "code_page.h"

#include <cstdlib>

namespace varnelle {

CodePage CodePage::SingleByte() {
    return CodePage();
}

CodePage CodePage::ShiftJis() {
    CodePage codePage;
    codePage.MarkLeadBytes(0x81, 0x9F);
    codePage.MarkLeadBytes(0xE0, 0xFC);
    return codePage;
}

CodePage CodePage::FromCurrentLocale() {
    CodePage codePage;
    if (MB_CUR_MAX != 2) {
        return codePage;
    }
    // In a double-byte code page a byte that is no character on its own
    // starts a two-byte one.
    for (int byte = 1; byte < 256; ++byte) {
        const char probe = static_cast<char>(byte);
        if (std::mblen(&probe, 1) == -1) {
            codePage.MarkLeadBytes(static_cast<unsigned char>(byte), static_cast<unsigned char>(byte));
        }
    }
    std::mblen(nullptr, 0);  // leaves no conversion state behind
    return codePage;
}

const CodePage& CodePage::Current() {
    static const CodePage current = FromCurrentLocale();
    return current;
}

void CodePage::MarkLeadBytes(unsigned char first, unsigned char last) {
    for (std::size_t byte = first; byte <= last; ++byte) {
        lead_[byte] = true;
    }
    hasLeadBytes_ = true;
}

}  // namespace varnelle
