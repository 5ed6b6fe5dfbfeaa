#pragma once

#include <string>
#include <string_view>

namespace varnelle::flash {

struct MimeType {
    const char* name;  // "text/html"
    bool text;         // worth trying to gzip (text compresses, images and fonts mostly do not), and has a charset
};

// The type a web server sends for a file, from its extension in any case;
// application/octet-stream for one it does not know.
MimeType MimeTypeOf(std::string_view fileName);

// The Content-Type header's value for the file's bytes: a text type says its
// charset, UTF-8 when the bytes are valid UTF-8 (ASCII included), else
// Shift_JIS, the code page the form reads other pages in.
std::string ContentType(const MimeType& type, std::string_view bytes);

}  // namespace varnelle::flash
