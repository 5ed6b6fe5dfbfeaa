#include "bundle_digest.h"

#include <charconv>
#include <cstdio>

#include "bundle_serve_code.h"
#include "flash_input.h"
#include "fnv_hash.h"
#include "varnelle_version.h"

namespace varnelle::flash {

namespace {

// The line up to the flash bytes.
std::string LineStart(std::uint64_t digest) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return std::string("// varnelle-convert ") + VARNELLE_VERSION_TEXT + " inputs " + hex + " flash ";
}

// Each piece after its length, so that no two lists of pieces hash alike
// by where one ends and the next starts.
std::uint64_t HashPiece(std::string_view piece, std::uint64_t hash) {
    return Fnv1a64(piece, Fnv1a64(std::to_string(piece.size()) + ":", hash));
}

}  // namespace

bool DigestOfInputs(const std::vector<WebFile>& files, std::string_view options, std::uint64_t& digest,
                    FlashProblem& problem) {
    // The serving code is what changes most often between versions, and
    // may change before the version does.
    std::uint64_t hash = HashPiece(options, HashPiece(kBundleServeCode, kFnvStart));
    std::string bytes;
    for (const WebFile& file : files) {
        problem = {FlashProblemKind::kCannotRead, file.source, {}, {}};
        if (!ReadWholeFile(file.source, bytes, problem.error)) {
            return false;
        }
        hash = HashPiece(bytes, HashPiece(file.urlPath, hash));
    }
    digest = hash;
    return true;
}

std::string DigestLine(std::uint64_t digest, unsigned long flashBytes) {
    return LineStart(digest) + std::to_string(flashBytes) + "\n";
}

bool EndsWithDigestLine(std::string_view headerEnd, std::uint64_t digest, unsigned long& flashBytes) {
    if (headerEnd.size() < 2 || headerEnd.back() != '\n') {
        return false;
    }
    const std::size_t lineStart = headerEnd.rfind('\n', headerEnd.size() - 2) + 1;  // 0 when npos
    const std::string_view line = headerEnd.substr(lineStart, headerEnd.size() - 1 - lineStart);
    const std::string start = LineStart(digest);
    if (line.substr(0, start.size()) != start) {
        return false;
    }
    const char* const end = line.data() + line.size();
    const auto [parsed, error] = std::from_chars(line.data() + start.size(), end, flashBytes);
    return error == std::errc() && parsed == end && parsed != line.data() + start.size();
}

}  // namespace varnelle::flash
