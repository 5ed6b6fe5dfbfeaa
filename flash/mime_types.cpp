/*
 * Maps a file name to a MIME type by its last extension, folded to lower case and looked up in
 * order in a fixed table, with application/octet-stream when nothing matches. ContentType gives
 * binary types their bare name, and adds a charset to text types: UTF-8 when the bytes are ASCII
 * or IsUtf8Page accepts them, else Shift_JIS.
 */
#include "mime_types.h"

#include <algorithm>
#include <string>

#include "utf8_page.h"

namespace varnelle::flash {

namespace {

struct ExtensionType {
    const char* extension;
    MimeType type;
};

constexpr ExtensionType kTypes[] = {
    {"html", {"text/html", true}},
    {"htm", {"text/html", true}},
    {"css", {"text/css", true}},
    {"js", {"text/javascript", true}},
    {"mjs", {"text/javascript", true}},
    {"json", {"application/json", true}},
    {"svg", {"image/svg+xml", true}},
    {"txt", {"text/plain", true}},
    {"xml", {"application/xml", true}},
    {"png", {"image/png", false}},
    {"jpg", {"image/jpeg", false}},
    {"jpeg", {"image/jpeg", false}},
    {"gif", {"image/gif", false}},
    {"ico", {"image/x-icon", false}},
    {"webp", {"image/webp", false}},
    {"woff", {"font/woff", false}},
    {"woff2", {"font/woff2", false}},
    {"wasm", {"application/wasm", false}},
};

constexpr MimeType kUnknownType = {"application/octet-stream", false};

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace

MimeType MimeTypeOf(std::string_view fileName) {
    // The last dot wins, so "a.min.js" gives "js". A dot in a folder name gives an extension such
    // as "v2/page", which matches nothing.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) {
        return kUnknownType;
    }
    // Only A to Z are folded, so "LOGO.PNG" matches "png" and other bytes stay as they are.
    const std::string extension = LowerAscii(fileName.substr(dot + 1));
    for (const ExtensionType& entry : kTypes) {
        if (extension == entry.extension) {
            return entry.type;
        }
    }
    return kUnknownType;
}

std::string ContentType(const MimeType& type, std::string_view bytes) {
    if (!type.text) {
        return type.name;
    }
    // Empty bytes count as ASCII and so get UTF-8. IsUtf8Page is only asked when some byte is 0x80
    // or above.
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return std::string(type.name) + (ascii || IsUtf8Page(bytes) ? "; charset=utf-8" : "; charset=Shift_JIS");
}

}  // namespace varnelle::flash
