#include "web_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "path_text.h"

namespace varnelle::flash {

namespace {

namespace fs = std::filesystem;

bool IsInside(const fs::path& root, const fs::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

class FolderWalk {
public:
    FolderWalk(const fs::path& canonicalRoot, WebFolder& listing, FlashProblem& problem)
        : canonicalRoot_(canonicalRoot), listing_(listing), problem_(problem) {}

    bool Walk(const fs::path& folder, const std::string& urlFolder) {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
            if (error) {
                break;
            }
            const std::string name = cli::Utf8Text(entry->path().filename());
            if (name.empty() || name[0] == '.') {
                continue;
            }
            if (!Take(*entry, urlFolder + "/" + name)) {
                return false;
            }
        }
        return !error || Fail(folder, error);
    }

private:
    bool Take(const fs::directory_entry& entry, const std::string& urlPath) {
        std::error_code error;
        const fs::file_status status = entry.symlink_status(error);
        if (error) {
            return Fail(entry.path(), error);
        }
        if (fs::is_symlink(status)) {
            TakeLink(entry.path(), urlPath);
        } else if (fs::is_directory(status)) {
            return Walk(entry.path(), urlPath);
        } else if (fs::is_regular_file(status)) {
            listing_.files.push_back({urlPath, entry.path()});
        }
        // Devices, pipes and sockets are not files to serve.
        return true;
    }

    void TakeLink(const fs::path& link, const std::string& urlPath) {
        std::error_code error;
        const fs::path target = fs::canonical(link, error);
        if (error) {
            Skip(link, FlashProblemKind::kLinkNowhere);
        } else if (!IsInside(canonicalRoot_, target)) {
            Skip(link, FlashProblemKind::kLinkOutside);
        } else if (!fs::is_regular_file(target, error)) {
            Skip(link, FlashProblemKind::kLinkNotAFile);
        } else {
            listing_.files.push_back({urlPath, link});
        }
    }

    void Skip(const fs::path& link, FlashProblemKind why) { listing_.notes.push_back({why, link, {}, {}}); }

    bool Fail(const fs::path& path, const std::error_code& error) {
        problem_ = {FlashProblemKind::kCannotRead, path, error, {}};
        return false;
    }

    const fs::path& canonicalRoot_;
    WebFolder& listing_;
    FlashProblem& problem_;
};

}  // namespace

bool ListWebFolder(const fs::path& root, WebFolder& listing, FlashProblem& problem) {
    problem = {FlashProblemKind::kCannotRead, root, {}, {}};
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    if (error || !fs::exists(status)) {
        problem.error = error ? error : std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    if (!fs::is_directory(status)) {
        problem.kind = FlashProblemKind::kNotAFolder;
        return false;
    }
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error) {
        problem.error = error;
        return false;
    }
    if (!FolderWalk(canonicalRoot, listing, problem).Walk(root, "")) {
        return false;
    }
    std::sort(listing.files.begin(), listing.files.end(),
              [](const WebFile& a, const WebFile& b) { return a.urlPath < b.urlPath; });
    std::sort(listing.notes.begin(), listing.notes.end(),
              [](const FlashProblem& a, const FlashProblem& b) { return a.path.native() < b.path.native(); });
    return true;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::error_code& error) {
    errno = 0;
#ifdef _WIN32
    std::FILE* file = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
    if (!file) {
        error.assign(errno, std::generic_category());
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (failed) {
        error.assign(readError != 0 ? readError : EIO, std::generic_category());
    }
    return !failed;
}

}  // namespace varnelle::flash
