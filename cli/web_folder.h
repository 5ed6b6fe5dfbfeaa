#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnelle::cli {

// A file a web server would serve from the folder.
struct WebFile {
    std::string urlPath;  // "/css/site.css": relative to the folder, UTF-8, '/' between names
    std::filesystem::path source;
};

// A link left out, and why.
struct SkippedLink {
    std::string path;  // for a message
    std::string reason;
};

struct WebFolder {
    std::vector<WebFile> files;  // sorted by urlPath, byte by byte
    std::vector<SkippedLink> skipped;  // sorted by path
    // When listing failed: the path that failed and why.
    std::string errorPath;
    std::string error;
};

// Every regular file under the folder, at any depth; a name starting with
// '.' is left out, file or folder. A symbolic link is taken only when it
// leads to a regular file inside the folder: links never take the bundle
// out of the folder or round in a loop. False, with errorPath and error,
// when the folder or one of its folders cannot be read.
bool ListWebFolder(const std::string& folder, WebFolder& listing);

}  // namespace varnelle::cli
