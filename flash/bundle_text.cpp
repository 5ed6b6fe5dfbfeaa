/*
 * Writes the C++ header that embeds a folder's files for a board's web server, and works out what
 * it will cost there. The text goes through a TextSink in order: WriteBundleStart emits the shared
 * serving code and opens the files namespace. WriteBundleFile is called once per file with index
 * 0, 1, 2… and emits its bytes, path and ETag. WriteBundleEnd closes the namespace and emits the
 * types, the table and the find and serve functions. RequestBufferFor and AvrFlashBytes compute,
 * from the same assets, the serve buffer size and the bytes placed in AVR flash.
 */
#include "bundle_text.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "bundle_serve_code.h"
#include "c_identifier.h"
#include "c_string_literal.h"
#include "utf8_page.h"

namespace varnelle::flash {

namespace {

// Pieces as VARNELLE_PIECE_SIZE in the serving code says; a whole number of
// the byte list's lines.
constexpr std::size_t kPieceSize = 16384;
// What one table entry takes on AVR: four 2-byte pointers and a fifth for
// the pieces, a 4-byte size and a bool.
constexpr unsigned long kAvrEntrySize = 5 * 2 + 4 + 1;

// One positional table row: path, type, data, size, gzip, ETag, pieces. The pieces field names
// data_N_pieces only when asset.size passes kPieceSize, the test WriteBundleFile makes on the
// data's size before defining that array, so the two sizes must agree: a 40000-byte asset gets
// VARNELLE_PIECES(…::data_3_pieces), a 900-byte one gets 0.
std::string Entry(const std::string& space, std::size_t index, const std::string& typeName,
                  const BundleAsset& asset) {
    const std::string number = std::to_string(index);
    const std::string pieces =
        asset.size > kPieceSize ? "VARNELLE_PIECES(" + space + "::data_" + number + "_pieces)" : "0";
    return "  {" + space + "::path_" + number + ", " + space + "::" + typeName + ", " + space + "::data_" + number +
           ", " + std::to_string(asset.size) + ", " + (asset.gzip ? "true" : "false") + ", " + space +
           "::etag_" + number + ", " + pieces + "},\n";
}

bool IsHighByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// A name from a file system that is not UTF-8 (Shift_JIS bytes on Linux)
// has its bytes from 0x80 on escaped, as compilers may refuse them.
bool IsUtf8Text(const std::string& urlPath) {
    return std::none_of(urlPath.begin(), urlPath.end(), IsHighByte) || IsUtf8Page(urlPath);
}

std::string PathLiteral(const std::string& urlPath) {
    const std::string quoted = QuotedCString(urlPath);
    if (IsUtf8Text(urlPath)) {
        return quoted;
    }
    // Octal escapes take at most three digits, so writing all three keeps a digit that follows
    // from joining the escape, as it would a hex escape.
    std::string literal;
    for (const char c : quoted) {
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
        literal += IsHighByte(c) ? octal : std::string(1, c);
    }
    return literal;
}

// A URL path as a comment's text: a "??" would be read as a trigraph in
// ISO C++11 (one ending a line joins the next to the comment), and a
// backslash at the end would join it too, so both are escaped as in a URL.
std::string CommentText(const std::string& urlPath) {
    const bool utf8 = IsUtf8Text(urlPath);
    std::string text;
    for (const char c : urlPath) {
        if (c == '\\' || (c == '?' && !text.empty() && text.back() == '?') || (IsHighByte(c) && !utf8)) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

// A symbol defined here makes a second inclusion fail at link time. Both functions pass the table,
// its count and the spa flag to the shared code, and bufferSize becomes Serve's template argument.
std::string Functions(const std::string& prefix, bool spa, std::size_t bufferSize) {
    const std::string table = JoinCName(prefix, "assets") + ", " + JoinCName(prefix, "asset_count");
    const std::string arguments = table + ", " + (spa ? "true" : "false");
    const std::string once = JoinCName(prefix, "bundle_included_in_more_than_one_cpp_file");
    return "\n"
           "// Defined once in the program: a second .cpp file that includes this header,\n"
           "// or another bundle named " + prefix + ", makes the link fail with this name.\n"
           "extern const char " + once + "[];\n"
           "const char " + once + "[] VARNELLE_FLASH = \"\";\n"
           "\n"
           "// The asset for a URL path as a server hands it over, or 0. On AVR the\n"
           "// entry is in flash: copy it with memcpy_P and read its strings with the\n"
           "// _P functions.\n"
           "inline const VarnelleAsset* " + JoinCName(prefix, "find") + "(const char* path) {\n"
           "  return varnelle::FindAsset(" + table + ", path, " +
           (spa ? "true" : "false") + ");\n"
           "}\n"
           "\n"
           "// Answers one HTTP request read from client: an EthernetClient, a WiFiClient\n"
           "// or anything with available(), read(), connected() and write(buffer, size).\n"
           "// The caller closes the connection.\n"
           "template <class Client>\n"
           "void " + JoinCName(prefix, "serve") + "(Client& client) {\n"
           "  varnelle::Serve<" + std::to_string(bufferSize) + ">(client, " + arguments + ");\n"
           "}\n";
}

}  // namespace

// Must come first: it opens the namespace that WriteBundleEnd closes. && stops at the first sink
// call that returns false.
bool WriteBundleStart(const std::string& prefix, const TextSink& sink) {
    return sink("// Made by varnelle-convert --bundle; make it again rather than edit it.\n") &&
           sink(kBundleServeCode) &&
           sink("\n// The files' bytes and strings, in a namespace of this bundle's own.\nnamespace " +
                JoinCName(prefix, "files") + " {\n");
}

bool WriteBundleFile(std::size_t index, const BundleAsset& asset, std::string_view data, const TextSink& sink) {
    const std::string number = std::to_string(index);
    const std::string name = "data_" + number;
    if (!sink("\n// " + CommentText(asset.urlPath) + "\nconst unsigned char " + name + "[] PROGMEM = {\n")) {
        return false;
    }
    // An empty file still needs an array with a byte in it; its size says 0.
    if (data.empty()) {
        data = std::string_view("", 1);
    }
    // kPieceSize is a multiple of the line length, so the pieces' lines match the whole's. A break
    // line with the piece's number goes before every piece but the first: 40000 bytes give pieces
    // at 0, 16384 and 32768, with breaks 1 and 2.
    for (std::size_t at = 0; at < data.size(); at += kPieceSize) {
        const std::string pieceBreak = "VARNELLE_PIECE_BREAK(" + name + ", " + std::to_string(at / kPieceSize) + ")\n";
        if ((at > 0 && !sink(pieceBreak)) || !WriteByteList(sink, data.substr(at, kPieceSize))) {
            return false;
        }
    }
    std::string text = "};\n";
    if (data.size() > kPieceSize) {
        text += "#if defined(__AVR__)\nconst unsigned char* const " + name + "_pieces[] PROGMEM = {" + name;
        // One name per break written above, since piece counts while its first byte lies in the
        // data: 40000 bytes give name_1 and name_2, exactly 32768 only name_1.
        for (std::size_t piece = 1; piece * kPieceSize < data.size(); ++piece) {
            text += ", " + name + "_" + std::to_string(piece);
        }
        text += "};\n#endif\n";
    }
    text += "const char path_" + number + "[] VARNELLE_FLASH = " + PathLiteral(asset.urlPath) + ";\n";
    text += "const char etag_" + number + "[] VARNELLE_FLASH = " + QuotedCString(asset.etag) + ";\n";
    return sink(text);
}

bool WriteBundleEnd(const std::string& prefix, bool spa, const std::vector<BundleAsset>& assets,
                    const TextSink& sink) {
    // Must follow every WriteBundleFile call, with assets in index order, since row i names
    // data_i, path_i and etag_i.
    const std::string space = JoinCName(prefix, "files");
    // Each type once, numbered in the order of first use.
    std::map<std::string, std::string> typeNames;
    std::string text = "\n";
    for (const BundleAsset& asset : assets) {
        // The name comes from the map's size before insertion and is used only for a new type:
        // text/html, text/css, text/html give type_0 and type_1, and the third emplace fails.
        const std::string name = "type_" + std::to_string(typeNames.size());
        if (typeNames.emplace(asset.type, name).second) {
            text += "const char " + name + "[] VARNELLE_FLASH = " + QuotedCString(asset.type) + ";\n";
        }
    }
    text += "\n}  // namespace " + space + "\n";
    text += "\nconst VarnelleAsset " + JoinCName(prefix, "assets") + "[] VARNELLE_FLASH = {\n";
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // Every type was inserted above, so operator[] finds a name and adds none.
        text += Entry(space, i, typeNames[assets[i].type], assets[i]);
    }
    text +=
        "};\nconst unsigned int " + JoinCName(prefix, "asset_count") + " = " + std::to_string(assets.size()) + ";\n";
    std::size_t bufferSize = 0;
    for (const BundleAsset& asset : assets) {
        bufferSize = std::max(bufferSize, RequestBufferFor(asset.urlPath));
    }
    text += Functions(prefix, spa, bufferSize);
    return sink(text);
}

// Letters, digits and /.-_ count one byte, any other byte three (its %XX form). Adding sizeof
// "HEAD  HTTP/1.1" (15, with NUL), rounding up to 16 and raising to kSmallRequestBuffer: "/a b"
// gives 6 + 15 = 21, then 32, then 128; a plain 200-byte path gives 215, then 224.
std::size_t RequestBufferFor(const std::string& urlPath) {
    std::size_t escaped = 0;
    for (const char c : urlPath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '-' || c == '_';
        escaped += plain ? 1 : 3;
    }
    const std::size_t line = escaped + sizeof "HEAD  HTTP/1.1";
    return std::max<std::size_t>(kSmallRequestBuffer, (line + 15) / 16 * 16);
}

// Each asset counts its bytes (at least one, as an empty file still gets a byte), path and ETag
// with their NULs, and 15 for its row. Past kPieceSize it also counts two bytes a piece: 40000
// bytes are 3 pieces, 6 bytes. Each distinct type's string counts once.
unsigned long AvrFlashBytes(const std::vector<BundleAsset>& assets) {
    unsigned long bytes = 0;
    std::set<std::string> types;
    for (const BundleAsset& asset : assets) {
        bytes += std::max<std::size_t>(asset.size, 1) + asset.urlPath.size() + 1 + asset.etag.size() + 1 +
                 kAvrEntrySize;
        if (asset.size > kPieceSize) {
            bytes += 2 * ((asset.size + kPieceSize - 1) / kPieceSize);
        }
        if (types.insert(asset.type).second) {
            bytes += asset.type.size() + 1;
        }
    }
    return bytes;
}

}  // namespace varnelle::flash
