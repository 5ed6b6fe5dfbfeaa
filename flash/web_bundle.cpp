#include "web_bundle.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "c_literals.h"
#include "flash_input.h"
#include "gzip_stream.h"
#include "mime_types.h"
#include "web_folder.h"

namespace varnelle::flash {

using cli::FitsOneArray;
using cli::QuotedCString;

namespace {

// One file as the header holds it.
struct Asset {
    std::string urlPath;
    std::string identifier;
    const char* type;
    std::size_t size;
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

// A file too large for any board is named before anything is written.
bool CheckFlashSizes(const std::vector<WebFile>& files, FlashProblem& problem) {
    for (const WebFile& file : files) {
        if (!CheckFlashSize(file.source, problem)) {
            return false;
        }
    }
    return true;
}

// The buffers one file at a time is made in: kept from file to file, so
// that the memory holds no more than the largest file needs.
struct Buffers {
    std::string file;
    std::string stream;
};

// Text is sent gzip'd when that is smaller; other files as they are. The
// data to store is left in buffers: the stream when gzip'd, else the file.
bool Encode(const WebFile& file, const std::string& prefix, GzipEffort effort, Asset& asset, Buffers& buffers,
            FlashProblem& problem) {
    asset.urlPath = file.urlPath;
    asset.identifier = AssetIdentifier(prefix, file.urlPath);
    const MimeType type = MimeTypeOf(file.urlPath);
    asset.type = type.name;
    problem = {FlashProblemKind::kCannotRead, file.source, {}, {}};
    if (!ReadWholeFile(file.source, buffers.file, problem.error)) {
        return false;
    }
    if (!FitsOneArray(buffers.file.size())) {
        problem.kind = FlashProblemKind::kTooLarge;
        return false;
    }
    asset.gzip = type.text && GzipBytes(buffers.file, effort, buffers.stream) &&
                 buffers.stream.size() < buffers.file.size();
    const std::string& data = asset.gzip ? buffers.stream : buffers.file;
    asset.size = data.size();
    asset.etag = StrongETag(data);
    return true;
}

bool WriteAssetData(const TextSink& sink, const Asset& asset, const Buffers& buffers) {
    const std::string& data = asset.gzip ? buffers.stream : buffers.file;
    // An empty file still needs an array with a byte in it; its size says 0.
    return sink("\nconst unsigned char " + asset.identifier + "[] PROGMEM = {\n") &&
           WriteByteList(sink, data.empty() ? std::string_view("", 1) : std::string_view(data)) && sink("};\n");
}

void AppendAssetEntry(std::string& text, const Asset& asset) {
    text += "  {" + QuotedCString(asset.urlPath) + ", " + QuotedCString(asset.type) + ", " + asset.identifier +
            ", " + std::to_string(asset.size) + ", " + (asset.gzip ? "true" : "false") + ", " +
            QuotedCString(asset.etag) + "},\n";
}

std::string BundleHead() {
    return std::string("// Made by varnelle-convert --bundle; make it again rather than edit it.\n") + kAssetType;
}

std::string BundleTable(const std::string& prefix, const std::vector<Asset>& assets) {
    std::string text = "\nconst VarnelleAsset " + prefix + "_assets[] = {\n";
    for (const Asset& asset : assets) {
        AppendAssetEntry(text, asset);
    }
    text += "};\nconst unsigned int " + prefix + "_asset_count = " + std::to_string(assets.size()) + ";\n";
    return text;
}

}  // namespace

bool WriteWebBundle(const std::filesystem::path& folder, const BundleOptions& options, const TextSink& sink,
                    std::vector<FlashProblem>& notes, FlashProblem& problem) {
    WebFolder listing;
    if (!ListWebFolder(folder, listing, problem)) {
        return false;
    }
    notes = std::move(listing.notes);
    problem = {FlashProblemKind::kNoFiles, folder, {}, {}};
    if (listing.files.empty() || FindClash(options.prefix, listing.files, problem) ||
        !CheckFlashSizes(listing.files, problem) || !sink(BundleHead())) {
        return false;
    }
    // Each file's array is written as soon as it is made.
    std::vector<Asset> assets(listing.files.size());
    Buffers buffers;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!Encode(listing.files[i], options.prefix, options.effort, assets[i], buffers, problem) ||
            !WriteAssetData(sink, assets[i], buffers)) {
            return false;
        }
    }
    return sink(BundleTable(options.prefix, assets));
}

bool MakeWebBundle(const std::filesystem::path& folder, const BundleOptions& options, std::string& text,
                   std::vector<FlashProblem>& notes, FlashProblem& problem) {
    text.clear();
    return WriteWebBundle(folder, options, AppendTo(text), notes, problem);
}

}  // namespace varnelle::flash
