#include "web_bundle.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bundle_text.h"
#include "c_literals.h"
#include "gzip_stream.h"
#include "mime_types.h"
#include "web_folder.h"

namespace varnelle::flash {

namespace {

// What AVR's near pointers reach of flash.
constexpr unsigned long kNearFlash = 65536;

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

bool HoldsControlByte(const std::string& urlPath) {
    for (const char c : urlPath) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return true;
        }
    }
    return false;
}

// Each file must have a URL path of its own that a browser can ask for.
bool CheckUrlPaths(const std::filesystem::path& folder, const std::vector<WebFile>& files, bool spa,
                   FlashProblem& problem) {
    bool hasIndex = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (HoldsControlByte(files[i].urlPath)) {
            problem = {FlashProblemKind::kControlByteInName, files[i].source, {}, {}};
            return false;
        }
        if (i > 0 && files[i].urlPath == files[i - 1].urlPath) {
            problem = {FlashProblemKind::kSameUrlPath, files[i].source, {}, {files[i].urlPath}};
            return false;
        }
        hasIndex = hasIndex || files[i].urlPath == "/index.html";
    }
    if (spa && !hasIndex) {
        problem = {FlashProblemKind::kSpaWithoutIndex, folder, {}, {}};
        return false;
    }
    return true;
}

// Text is sent gzip'd when that is smaller; other files as they are.
bool Encode(const WebFile& file, BundleAsset& asset, FlashProblem& problem) {
    asset.urlPath = file.urlPath;
    problem = {FlashProblemKind::kCannotRead, file.source, {}, {}};
    if (!ReadWholeFile(file.source, asset.data, problem.error)) {
        return false;
    }
    if (!cli::FitsOneArray(asset.data.size())) {
        problem.kind = FlashProblemKind::kTooLarge;
        return false;
    }
    const MimeType type = MimeTypeOf(file.urlPath);
    asset.type = ContentType(type, asset.data);
    std::string stream;
    if (type.text && GzipBytes(asset.data, stream) && stream.size() < asset.data.size()) {
        asset.data.swap(stream);
        asset.gzip = true;
    }
    asset.etag = StrongETag(asset.data);
    return true;
}

}  // namespace

bool MakeWebBundle(const std::filesystem::path& folder, const BundleOptions& options, std::string& text,
                   std::vector<FlashProblem>& notes, FlashProblem& problem) {
    WebFolder listing;
    if (!ListWebFolder(folder, options.output, listing, problem)) {
        return false;
    }
    notes = std::move(listing.notes);
    problem = {FlashProblemKind::kNoFiles, folder, {}, {}};
    if (listing.files.empty() || !CheckUrlPaths(folder, listing.files, options.spa, problem)) {
        return false;
    }
    std::vector<BundleAsset> assets(listing.files.size());
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!Encode(listing.files[i], assets[i], problem)) {
            return false;
        }
    }
    const unsigned long flashBytes = AvrFlashBytes(assets);
    if (flashBytes > kNearFlash) {
        notes.push_back({FlashProblemKind::kBeyondNearFlash, folder, {}, {std::to_string(flashBytes)}});
    }
    text = BundleText({options.prefix, options.spa}, assets);
    return true;
}

}  // namespace varnelle::flash
