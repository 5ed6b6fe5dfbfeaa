/*
 * Lists every regular file under a web folder, recursively, each with a URL path built from its
 * folder names. Names starting with a dot are left out. A link is kept only when its resolved
 * target is a regular file inside the folder's canonical root; any other link is recorded as
 * skipped, with a reason. The first error stops the listing and records its path and reason.
 */
#include "web_folder.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "error_reason.h"
#include "path_text.h"

namespace varnelle::cli {

namespace {

namespace fs = std::filesystem;

// An error that maps to an errno condition gets the program's own wording for that errno; any
// other error gets the system's message.
std::string ReasonOf(const std::error_code& error) {
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        return ErrorReason(condition.value());
    }
    return error.message();
}

bool IsInside(const fs::path& root, const fs::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

class FolderWalk {
public:
    FolderWalk(const fs::path& canonicalRoot, WebFolder& listing) : canonicalRoot_(canonicalRoot), listing_(listing) {}

    // The top-level call passes "", so index.html becomes "/index.html" and css/a.css becomes
    // "/css/a.css". A failure from Take returns at once, so the first error is the one kept.
    bool Walk(const fs::path& folder, const std::string& urlFolder) {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
            if (error) {
                break;
            }
            const std::string name = Utf8Text(entry->path().filename());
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
        // symlink_status looks at the link itself, so a link to a folder reaches TakeLink and is
        // never walked into.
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
        // canonical resolves every link and fails when the target is missing.
        const fs::path target = fs::canonical(link, error);
        if (error) {
            Skip(link, "a link that leads nowhere");
        } else if (!IsInside(canonicalRoot_, target)) {
            Skip(link, "a link that leads out of the folder");
        } else if (!fs::is_regular_file(target, error)) {
            Skip(link, "a link to something other than a file");
        } else {
            // The link's own path is listed, not its target.
            listing_.files.push_back({urlPath, link});
        }
    }

    void Skip(const fs::path& link, const char* reason) {
        listing_.skipped.push_back({DisplayText(link), std::string(reason) + ", left out"});
    }

    bool Fail(const fs::path& path, const std::error_code& error) {
        listing_.errorPath = DisplayText(path);
        listing_.error = ReasonOf(error);
        return false;
    }

    const fs::path& canonicalRoot_;
    WebFolder& listing_;
};

}  // namespace

bool ListWebFolder(const std::string& folder, WebFolder& listing) {
    const fs::path root = PathFromArgument(folder);
    // Errors before the walk name the folder as given; Fail overwrites this during the walk.
    listing.errorPath = folder;
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    if (error || !fs::exists(status)) {
        listing.error = error ? ReasonOf(error) : ErrorReason(ENOENT);
        return false;
    }
    if (!fs::is_directory(status)) {
        listing.error = "not a folder";
        return false;
    }
    // IsInside compares canonical targets, so the root must be canonical too. The walk itself
    // starts from root as given, so the listed paths keep the caller's form.
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error) {
        listing.error = ReasonOf(error);
        return false;
    }
    if (!FolderWalk(canonicalRoot, listing).Walk(root, "")) {
        return false;
    }
    // Sorting makes the order independent of directory iteration; the URL paths compare byte by
    // byte.
    std::sort(listing.files.begin(), listing.files.end(),
              [](const WebFile& a, const WebFile& b) { return a.urlPath < b.urlPath; });
    std::sort(listing.skipped.begin(), listing.skipped.end(),
              [](const SkippedLink& a, const SkippedLink& b) { return a.path < b.path; });
    return true;
}

}  // namespace varnelle::cli
