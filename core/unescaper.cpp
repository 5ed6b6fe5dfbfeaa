/*
 * Copies a statement's quoted text to out while undoing its escapes, and fails on any text that
 * the escaping could not have written.
 */
#include "unescaper.h"

namespace varnelle {

char* UnescapeText(char* out, std::string_view text, bool doublesPercent) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '"') {
            return nullptr;
        }
        if (byte == '\\' || (doublesPercent && byte == '%')) {
            // An escape is its lead byte and the byte it stands for.
            if (++i == text.size()) {
                return nullptr;
            }
            const char next = text[i];
            // A backslash pair must hold a backslash or a quote, and a percent pair another
            // percent; so \n fails here.
            const bool valid = byte == '\\' ? next == '\\' || next == '"' : next == '%';
            if (!valid) {
                return nullptr;
            }
            *out++ = next;
        } else {
            *out++ = byte;
        }
    }
    return out;
}

}  // namespace varnelle
