#include "web_bundle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bundle_text.h"
#include "flash_input.h"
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
    return std::any_of(urlPath.begin(), urlPath.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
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
        const std::size_t buffer = RequestBufferFor(files[i].urlPath);
        if (buffer > kMaxRequestBuffer) {
            problem = {FlashProblemKind::kUrlPathTooLong, files[i].source, {}, {std::to_string(buffer)}};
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

// More than this of an Uno's 2 KB of RAM on the stack for a request is worth a warning.
constexpr std::size_t kUnoRequestBuffer = 256;

std::size_t LargestRequestBuffer(const std::vector<WebFile>& files) {
    std::size_t largest = 0;
    for (const WebFile& file : files) {
        largest = std::max(largest, RequestBufferFor(file.urlPath));
    }
    return largest;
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
// bytes to serve are left in buffers: the stream when gzip'd, else the file.
bool Encode(const WebFile& file, GzipEffort effort, BundleAsset& asset, Buffers& buffers, FlashProblem& problem) {
    problem = {FlashProblemKind::kCannotRead, file.source, {}, {}};
    if (!ReadWholeFile(file.source, buffers.file, problem.error)) {
        return false;
    }
    asset.urlPath = file.urlPath;
    const MimeType type = MimeTypeOf(file.urlPath);
    asset.type = ContentType(type, buffers.file);
    asset.gzip = type.text && GzipBytes(buffers.file, effort, buffers.stream) &&
                 buffers.stream.size() < buffers.file.size();
    const std::string& data = asset.gzip ? buffers.stream : buffers.file;
    asset.size = data.size();
    asset.etag = StrongETag(data);
    return true;
}

}  // namespace

bool WriteWebBundle(const std::filesystem::path& folder, const BundleOptions& options, const TextSink& sink,
                    std::vector<FlashProblem>& notes, FlashProblem& problem) {
    WebFolder listing;
    if (!ListWebFolder(folder, options.output, listing, problem)) {
        return false;
    }
    notes = std::move(listing.notes);
    problem = {FlashProblemKind::kNoFiles, folder, {}, {}};
    if (listing.files.empty() || !CheckUrlPaths(folder, listing.files, options.spa, problem) ||
        !CheckFlashSizes(listing.files, problem)) {
        return false;
    }
    if (const std::size_t buffer = LargestRequestBuffer(listing.files); buffer > kUnoRequestBuffer) {
        notes.push_back({FlashProblemKind::kLargeRequestBuffer, folder, {}, {std::to_string(buffer)}});
    }
    if (!WriteBundleStart(options.prefix, sink)) {
        return false;
    }
    std::vector<BundleAsset> assets(listing.files.size());
    Buffers buffers;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!Encode(listing.files[i], options.effort, assets[i], buffers, problem) ||
            !WriteBundleFile(i, assets[i], assets[i].gzip ? buffers.stream : buffers.file, sink)) {
            return false;
        }
    }
    const unsigned long flashBytes = AvrFlashBytes(assets);
    if (flashBytes > kNearFlash) {
        notes.push_back({FlashProblemKind::kBeyondNearFlash, folder, {}, {std::to_string(flashBytes)}});
    }
    return WriteBundleEnd(options.prefix, options.spa, assets, sink);
}

}  // namespace varnelle::flash
