#include "web_bundle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bundle_digest.h"
#include "bundle_text.h"
#include "flash_input.h"
#include "fnv_hash.h"
#include "mime_types.h"
#include "ordered_work.h"
#include "web_folder.h"

namespace varnelle::flash {

namespace {

// What AVR's near pointers reach of flash.
constexpr unsigned long kNearFlash = 65536;

// 64-bit FNV-1a of the bytes as served, in hex and quotes.
std::string StrongETag(const std::string& data) {
    const std::uint64_t hash = Fnv1a64(data);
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

// The buffers one file at a time is made in, and the compressor's state:
// kept from file to file, so that the memory holds no more than the
// largest file needs and is set up once.
struct Buffers {
    std::string file;
    std::string stream;
    GzipCompressor compressor;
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
    asset.gzip = type.text && buffers.compressor.Compress(buffers.file, effort, buffers.stream) &&
                 buffers.stream.size() < buffers.file.size();
    const std::string& data = asset.gzip ? buffers.stream : buffers.file;
    asset.size = data.size();
    asset.etag = StrongETag(data);
    return true;
}

// How many workers compress the files, and the largest file's size.
std::size_t WorkersFor(const std::vector<WebFile>& files, std::uint64_t& largest) {
    std::uint64_t total = 0;
    for (const WebFile& file : files) {
        const std::uint64_t size = RegularFileSize(file.source).value_or(0);
        largest = std::max(largest, size);
        total += size;
    }
    // Setting a worker up (its thread, the compressors' memory) costs about
    // what compressing this much takes: a small folder is quicker on one.
    constexpr std::uint64_t kBytesForAnotherWorker = 128 * 1024;
    return std::min<std::uint64_t>(WorkerCount(files.size()), 1 + total / kBytesForAnotherWorker);
}

// Each file is compressed by one of as many workers as the machine has
// processors, each with buffers of its own, and written in order. A file
// made before its turn is set aside while that costs no more than the
// largest file, so that its worker can go on with the next.
bool EncodeAndWrite(const std::vector<WebFile>& files, GzipEffort effort, std::vector<BundleAsset>& assets,
                    const TextSink& sink, FlashProblem& problem) {
    struct Worker {
        Buffers buffers;
        bool encoded = false;
        FlashProblem problem;
    };
    std::uint64_t room = 0;  // what files set aside may take: the largest file
    std::vector<Worker> workers(WorkersFor(files, room));
    std::map<std::size_t, std::string> aside;  // the bytes to serve of each file set aside
    const auto data = [&](std::size_t i, const Worker& worker) -> const std::string& {
        return assets[i].gzip ? worker.buffers.stream : worker.buffers.file;
    };
    OrderedWork work;
    work.make = [&](std::size_t i, std::size_t w) {
        workers[w].encoded = Encode(files[i], effort, assets[i], workers[w].buffers, workers[w].problem);
    };
    work.setAside = [&](std::size_t i, std::size_t w) {
        if (!workers[w].encoded || data(i, workers[w]).size() > room) {
            return false;
        }
        room -= data(i, workers[w]).size();
        aside.emplace(i, data(i, workers[w]));
        return true;
    };
    work.take = [&](std::size_t i, std::size_t w) {
        if (w == OrderedWork::kAside) {
            const auto it = aside.find(i);
            room += it->second.size();
            const bool written = WriteBundleFile(i, assets[i], it->second, sink);
            aside.erase(it);
            return written;
        }
        if (!workers[w].encoded) {
            problem = workers[w].problem;
            return false;
        }
        return WriteBundleFile(i, assets[i], data(i, workers[w]), sink);
    };
    return MakeInOrder(files.size(), workers.size(), work);
}

// Every option that shapes the header, for its digest.
std::string OptionsText(const BundleOptions& options) {
    return options.prefix + (options.spa ? " spa" : "") + (options.effort == GzipEffort::kSmallest ? " smallest" : "");
}

void NoteFlashBytes(unsigned long flashBytes, const std::filesystem::path& folder, BundleReport& report) {
    if (flashBytes > kNearFlash) {
        report.notes.push_back({FlashProblemKind::kBeyondNearFlash, folder, {}, {std::to_string(flashBytes)}});
    }
}

}  // namespace

bool WriteWebBundle(const std::filesystem::path& folder, const BundleOptions& options, const TextSink& sink,
                    BundleReport& report, FlashProblem& problem) {
    WebFolder listing;
    if (!ListWebFolder(folder, {options.output, options.depfile}, listing, problem)) {
        return false;
    }
    report.notes = std::move(listing.notes);
    report.inputs = std::move(listing.folders);
    for (const WebFile& file : listing.files) {
        report.inputs.push_back(file.source);
    }
    problem = {FlashProblemKind::kNoFiles, folder, {}, {}};
    if (listing.files.empty() || !CheckUrlPaths(folder, listing.files, options.spa, problem) ||
        !CheckFlashSizes(listing.files, problem)) {
        return false;
    }
    if (const std::size_t buffer = LargestRequestBuffer(listing.files); buffer > kUnoRequestBuffer) {
        report.notes.push_back({FlashProblemKind::kLargeRequestBuffer, folder, {}, {std::to_string(buffer)}});
    }
    std::uint64_t digest = 0;
    unsigned long flashBytes = 0;
    if (!DigestOfInputs(listing.files, OptionsText(options), digest, problem)) {
        return false;
    }
    if (EndsWithDigestLine(options.previousEnd, digest, flashBytes)) {
        report.upToDate = true;
        NoteFlashBytes(flashBytes, folder, report);
        return true;
    }
    std::vector<BundleAsset> assets(listing.files.size());
    if (!WriteBundleStart(options.prefix, sink) ||
        !EncodeAndWrite(listing.files, options.effort, assets, sink, problem)) {
        return false;
    }
    flashBytes = AvrFlashBytes(assets);
    NoteFlashBytes(flashBytes, folder, report);
    return WriteBundleEnd(options.prefix, options.spa, assets, sink) && sink(DigestLine(digest, flashBytes));
}

}  // namespace varnelle::flash
