#include "web_bundle.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "c_literals.h"
#include "gzip_stream.h"
#include "mime_types.h"
#include "web_folder.h"

namespace varnelle::flash {

using cli::AppendByteList;
using cli::FitsOneArray;
using cli::QuotedCString;

namespace {

// One file as the header holds it.
struct Asset {
    std::string urlPath;
    std::string identifier;
    const char* type;
    std::string data;
    bool gzip;
    std::string etag;
};

constexpr const char* kAssetType =
    "#ifndef VARNELLE_ASSET_DEFINED\n"
    "#define VARNELLE_ASSET_DEFINED\n"
    "struct VarnelleAsset {\n"
    "  const char* path;           // the URL path, from \"/\"\n"
    "  const char* type;           // the MIME type\n"
    "  const unsigned char* data;  // in PROGMEM\n"
    "  unsigned int size;          // bytes of data\n"
    "  bool gzip;                  // data is a gzip stream of the file: send Content-Encoding: gzip\n"
    "  const char* etag;           // a quoted strong ETag\n"
    "};\n"
    "#endif\n";

// "/css/site.css" -> "web_css_site_css"; a byte outside ASCII becomes its
// hex value, so that names in other scripts still differ.
std::string AssetIdentifier(const std::string& prefix, const std::string& urlPath) {
    static const char kHex[] = "0123456789abcdef";
    std::string identifier = prefix;
    for (const char byte : urlPath) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            identifier += byte;
        } else if (c >= 0x80) {
            identifier += 'x';
            identifier += kHex[c >> 4];
            identifier += kHex[c & 15];
        } else {
            identifier += '_';
        }
    }
    return identifier;
}

// 64-bit FNV-1a of the bytes as served, in hex and quotes.
std::string StrongETag(const std::string& data) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : data) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

// Two files that would share a C name or a URL path cannot both be served.
bool FindClash(const std::string& prefix, const std::vector<WebFile>& files, FlashProblem& problem) {
    const std::string table = prefix + "_assets";
    const std::string count = prefix + "_asset_count";
    std::map<std::string, std::string> owners;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& urlPath = files[i].urlPath;
        if (i > 0 && urlPath == files[i - 1].urlPath) {
            problem.kind = FlashProblemKind::kSameUrlPath;
            problem.names = {urlPath};
            return true;
        }
        const std::string identifier = AssetIdentifier(prefix, urlPath);
        if (identifier == table || identifier == count) {
            problem.kind = FlashProblemKind::kSameTableName;
            problem.names = {urlPath, identifier};
            return true;
        }
        const auto [owner, added] = owners.emplace(identifier, urlPath);
        if (!added) {
            problem.kind = FlashProblemKind::kSameCName;
            problem.names = {owner->second, urlPath, identifier};
            return true;
        }
    }
    return false;
}

// Text is sent gzip'd when that is smaller; other files as they are.
bool Encode(const WebFile& file, const std::string& prefix, Asset& asset, FlashProblem& problem) {
    asset.urlPath = file.urlPath;
    asset.identifier = AssetIdentifier(prefix, file.urlPath);
    const MimeType type = MimeTypeOf(file.urlPath);
    asset.type = type.name;
    problem = {FlashProblemKind::kCannotRead, file.source, {}, {}};
    if (!ReadWholeFile(file.source, asset.data, problem.error)) {
        return false;
    }
    if (!FitsOneArray(asset.data.size())) {
        problem.kind = FlashProblemKind::kTooLarge;
        return false;
    }
    asset.gzip = false;
    std::string stream;
    if (type.text && GzipBytes(asset.data, stream) && stream.size() < asset.data.size()) {
        asset.data.swap(stream);
        asset.gzip = true;
    }
    asset.etag = StrongETag(asset.data);
    return true;
}

void AppendAssetData(std::string& text, const Asset& asset) {
    text += "const unsigned char " + asset.identifier + "[] PROGMEM = {\n";
    // An empty file still needs an array with a byte in it; its size says 0.
    AppendByteList(text, asset.data.empty() ? std::string(1, '\0') : asset.data);
    text += "};\n";
}

void AppendAssetEntry(std::string& text, const Asset& asset) {
    text += "  {" + QuotedCString(asset.urlPath) + ", " + QuotedCString(asset.type) + ", " + asset.identifier +
            ", " + std::to_string(asset.data.size()) + ", " + (asset.gzip ? "true" : "false") + ", " +
            QuotedCString(asset.etag) + "},\n";
}

std::string BundleText(const std::string& prefix, const std::vector<Asset>& assets) {
    std::string text = "// Made by varnelle-convert --bundle; make it again rather than edit it.\n";
    text += kAssetType;
    for (const Asset& asset : assets) {
        text += '\n';
        AppendAssetData(text, asset);
    }
    text += "\nconst VarnelleAsset " + prefix + "_assets[] = {\n";
    for (const Asset& asset : assets) {
        AppendAssetEntry(text, asset);
    }
    text += "};\nconst unsigned int " + prefix + "_asset_count = " + std::to_string(assets.size()) + ";\n";
    return text;
}

}  // namespace

bool MakeWebBundle(const std::filesystem::path& folder, const BundleOptions& options, std::string& text,
                   std::vector<FlashProblem>& notes, FlashProblem& problem) {
    WebFolder listing;
    if (!ListWebFolder(folder, listing, problem)) {
        return false;
    }
    notes = std::move(listing.notes);
    problem = {FlashProblemKind::kNoFiles, folder, {}, {}};
    if (listing.files.empty() || FindClash(options.prefix, listing.files, problem)) {
        return false;
    }
    std::vector<Asset> assets(listing.files.size());
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!Encode(listing.files[i], options.prefix, assets[i], problem)) {
            return false;
        }
    }
    text = BundleText(options.prefix, assets);
    return true;
}

}  // namespace varnelle::flash
