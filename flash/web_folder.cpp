#include "web_folder.h"

#include <algorithm>

#include "folder_entries.h"
#include "path_text.h"

namespace varnelle::flash {

namespace {

namespace fs = std::filesystem;

bool IsInside(const fs::path& root, const fs::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

bool IsDotName(const fs::path& name) {
    const fs::path::string_type& text = name.native();
    return !text.empty() && text[0] == '.';
}

// The URL path's next name: UTF-8, and a backslash made '/', as a browser
// sends it.
std::string UrlName(const fs::path& name) {
    std::string text = Utf8Text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    return "/" + text;
}

// Whether a part of the URL path starts with '.': a '\' in a name (as a
// zip made on Windows leaves, or a Shift_JIS byte) makes what follows it one.
bool HasDotPart(const std::string& urlPath) {
    return urlPath.find("/.") != std::string::npos;
}

// Whether a name below root starts with '.', or would in a URL path.
bool HasDotName(const fs::path& root, const fs::path& path) {
    return HasDotPart(UrlName(path.lexically_relative(root)));
}

FlashProblemKind NoteFor(EntryKind kind) {
    switch (kind) {
    case EntryKind::kPipe:
        return FlashProblemKind::kPipe;
    case EntryKind::kSocket:
        return FlashProblemKind::kSocket;
    case EntryKind::kDevice:
        return FlashProblemKind::kDevice;
    default:
        return FlashProblemKind::kOtherKind;
    }
}

class FolderWalk {
public:
    FolderWalk(const fs::path& root, const std::vector<fs::path>& leaveOut, WebFolder& listing, FlashProblem& problem)
        : root_(root), leaveOut_(leaveOut), listing_(listing), problem_(problem) {}

    bool Walk(const fs::path& folder, const std::string& urlFolder) {
        std::vector<FolderEntry> entries;
        std::error_code error;
        if (!ReadFolder(folder, entries, error)) {
            problem_ = {FlashProblemKind::kCannotRead, folder, error, {}};
            return false;
        }
        listing_.folders.push_back(folder);
        for (const FolderEntry& entry : entries) {
            if (IsDotName(entry.path.filename())) {
                continue;
            }
            // A '\' in a name becomes a '/' of the URL path: the dot rule holds for what follows it too.
            const std::string urlPath = urlFolder + UrlName(entry.path.filename());
            if (urlPath.find("/.") != std::string::npos) {
                Skip(entry.path, FlashProblemKind::kDotInUrlPath);
            } else if (!Take(entry, urlPath)) {
                return false;
            }
        }
        return true;
    }

private:
    bool Take(const FolderEntry& entry, const std::string& urlPath) {
        switch (entry.kind) {
        case EntryKind::kFolder:
            return Walk(entry.path, urlPath);
        case EntryKind::kFile:
            TakeFile(entry.path, urlPath);
            return true;
        case EntryKind::kLink:
            TakeLink(entry.path, urlPath);
            return true;
        default:
            Skip(entry.path, NoteFor(entry.kind));
            return true;
        }
    }

    void TakeLink(const fs::path& link, const std::string& urlPath) {
        fs::path target;
        EntryKind kind;
        std::error_code error;
        // The root's own final form is asked for only when a link needs it.
        if ((finalRoot_.empty() && !FinalPath(root_, finalRoot_, kind, error)) ||
            !FinalPath(link, target, kind, error)) {
            Skip(link, FlashProblemKind::kLinkNowhere);
        } else if (!IsInside(finalRoot_, target)) {
            Skip(link, FlashProblemKind::kLinkOutside);
        } else if (kind != EntryKind::kFile) {
            Skip(link, FlashProblemKind::kLinkNotAFile);
        } else if (HasDotName(finalRoot_, target)) {
            Skip(link, FlashProblemKind::kLinkToDotName);
        } else {
            TakeFile(link, urlPath);
        }
    }

    // The header being written, or its depfile, may be inside the folder: neither is a file of the site.
    void TakeFile(const fs::path& path, const std::string& urlPath) {
        const auto isPath = [&path](const fs::path& other) { return !other.empty() && SameFile(path, other); };
        if (urlPath.back() == '/') {
            Skip(path, FlashProblemKind::kUrlPathEndsInSlash);
        } else if (std::none_of(leaveOut_.begin(), leaveOut_.end(), isPath)) {
            listing_.files.push_back({urlPath, path});
        }
    }

    void Skip(const fs::path& path, FlashProblemKind why) { listing_.notes.push_back({why, path, {}, {}}); }

    const fs::path& root_;
    fs::path finalRoot_;
    const std::vector<fs::path>& leaveOut_;
    WebFolder& listing_;
    FlashProblem& problem_;
};

}  // namespace

bool ListWebFolder(const fs::path& root, const std::vector<fs::path>& leaveOut, WebFolder& listing,
                   FlashProblem& problem) {
    problem = {FlashProblemKind::kCannotRead, root, {}, {}};
    EntryKind kind;
    if (!KindAt(root, kind, problem.error)) {
        return false;
    }
    if (kind != EntryKind::kFolder) {
        problem.kind = FlashProblemKind::kNotAFolder;
        return false;
    }
    if (!FolderWalk(root, leaveOut, listing, problem).Walk(root, "")) {
        return false;
    }
    std::sort(listing.files.begin(), listing.files.end(),
              [](const WebFile& a, const WebFile& b) { return a.urlPath < b.urlPath; });
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.notes.begin(), listing.notes.end(),
              [](const FlashProblem& a, const FlashProblem& b) { return a.path.native() < b.path.native(); });
    return true;
}

}  // namespace varnelle::flash
