#include "bundle_text.h"

#include <algorithm>
#include <map>
#include <set>

#include "bundle_serve_code.h"
#include "c_identifier.h"
#include "c_string_literal.h"

namespace varnelle::flash {

namespace {

// Pieces as VARNELLE_PIECE_SIZE in the serving code says; a whole number of
// the byte list's lines.
constexpr std::size_t kPieceSize = 16384;
// What one table entry takes on AVR: four 2-byte pointers and a fifth for
// the pieces, a 4-byte size and a bool.
constexpr unsigned long kAvrEntrySize = 5 * 2 + 4 + 1;

// The request buffer holds the request line of the longest path, escaped
// as a browser may send it, and the answer's chunks.
std::size_t RequestBufferSize(const std::vector<BundleAsset>& assets) {
    std::size_t longest = 0;
    for (const BundleAsset& asset : assets) {
        std::size_t escaped = 0;
        for (const char c : asset.urlPath) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '/' || c == '.' || c == '-' || c == '_';
            escaped += plain ? 1 : 3;
        }
        longest = std::max(longest, escaped);
    }
    const std::size_t line = longest + sizeof "HEAD  HTTP/1.1";
    return std::max<std::size_t>(128, (line + 15) / 16 * 16);
}

std::string Entry(const std::string& space, std::size_t index, const std::string& typeName,
                  const BundleAsset& asset) {
    const std::string number = std::to_string(index);
    const std::string pieces =
        asset.size > kPieceSize ? "VARNELLE_PIECES(" + space + "::data_" + number + "_pieces)" : "0";
    return "  {" + space + "::path_" + number + ", " + space + "::" + typeName + ", " + space + "::data_" + number +
           ", " + std::to_string(asset.size) + ", " + (asset.gzip ? "true" : "false") + ", " + space +
           "::etag_" + number + ", " + pieces + "},\n";
}

std::string Functions(const std::string& prefix, bool spa, std::size_t bufferSize) {
    const std::string table = JoinCName(prefix, "assets") + ", " + JoinCName(prefix, "asset_count");
    const std::string arguments = table + ", " + (spa ? "true" : "false");
    return "\n"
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

bool WriteBundleStart(const std::string& prefix, const TextSink& sink) {
    return sink("// Made by varnelle-convert --bundle; make it again rather than edit it.\n") &&
           sink(kBundleServeCode) &&
           sink("\n// The files' bytes and strings, in a namespace of this bundle's own.\nnamespace " +
                JoinCName(prefix, "files") + " {\n");
}

bool WriteBundleFile(std::size_t index, const BundleAsset& asset, std::string_view data, const TextSink& sink) {
    const std::string number = std::to_string(index);
    const std::string name = "data_" + number;
    if (!sink("\n// " + asset.urlPath + "\nconst unsigned char " + name + "[] PROGMEM = {\n")) {
        return false;
    }
    // An empty file still needs an array with a byte in it; its size says 0.
    if (data.empty()) {
        data = std::string_view("", 1);
    }
    for (std::size_t at = 0; at < data.size(); at += kPieceSize) {
        const std::string pieceBreak = "VARNELLE_PIECE_BREAK(" + name + ", " + std::to_string(at / kPieceSize) + ")\n";
        if ((at > 0 && !sink(pieceBreak)) || !WriteByteList(sink, data.substr(at, kPieceSize))) {
            return false;
        }
    }
    std::string text = "};\n";
    if (data.size() > kPieceSize) {
        text += "#if defined(__AVR__)\nconst unsigned char* const " + name + "_pieces[] PROGMEM = {" + name;
        for (std::size_t piece = 1; piece * kPieceSize < data.size(); ++piece) {
            text += ", " + name + "_" + std::to_string(piece);
        }
        text += "};\n#endif\n";
    }
    text += "const char path_" + number + "[] VARNELLE_FLASH = " + QuotedCString(asset.urlPath) + ";\n";
    text += "const char etag_" + number + "[] VARNELLE_FLASH = " + QuotedCString(asset.etag) + ";\n";
    return sink(text);
}

bool WriteBundleEnd(const std::string& prefix, bool spa, const std::vector<BundleAsset>& assets,
                    const TextSink& sink) {
    const std::string space = JoinCName(prefix, "files");
    // Each type once, numbered in the order of first use.
    std::map<std::string, std::string> typeNames;
    std::string text = "\n";
    for (const BundleAsset& asset : assets) {
        const std::string name = "type_" + std::to_string(typeNames.size());
        if (typeNames.emplace(asset.type, name).second) {
            text += "const char " + name + "[] VARNELLE_FLASH = " + QuotedCString(asset.type) + ";\n";
        }
    }
    text += "\n}  // namespace " + space + "\n";
    text += "\nconst VarnelleAsset " + JoinCName(prefix, "assets") + "[] VARNELLE_FLASH = {\n";
    for (std::size_t i = 0; i < assets.size(); ++i) {
        text += Entry(space, i, typeNames[assets[i].type], assets[i]);
    }
    text +=
        "};\nconst unsigned int " + JoinCName(prefix, "asset_count") + " = " + std::to_string(assets.size()) + ";\n";
    text += Functions(prefix, spa, RequestBufferSize(assets));
    return sink(text);
}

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
