#pragma once

#include <string_view>

namespace varnelle::flash {

struct MimeType {
    const char* name;  // "text/html"
    bool text;         // worth trying to gzip: text compresses, images and fonts mostly do not
};

// The type a web server sends for a file, from its extension in any case;
// application/octet-stream for one it does not know.
MimeType MimeTypeOf(std::string_view fileName);

}  // namespace varnelle::flash
