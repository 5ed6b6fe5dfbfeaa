#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "flash_problem.h"

namespace varnelle::flash {

// A file a web server would serve from the folder.
struct WebFile {
    std::string urlPath;  // "/css/site.css": relative to the folder, UTF-8, '/' between names
    std::filesystem::path source;
};

struct WebFolder {
    std::vector<WebFile> files;        // sorted by urlPath, byte by byte
    std::vector<std::filesystem::path> folders;  // the folder and each folder walked under it, sorted
    std::vector<FlashProblem> notes;   // what was left out and why, sorted by path
};

// Every regular file under the folder, at any depth, but those of leaveOut; a name
// starting with '.' is left out, file or folder. A symbolic link is taken
// only when it leads to a regular file inside the folder whose names do not
// start with '.': links never take the bundle out of the folder or round in
// a loop. Each other thing left out gets a note. False, with problem, when
// the folder or one of its folders cannot be read.
bool ListWebFolder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& leaveOut,
                   WebFolder& listing, FlashProblem& problem);

}  // namespace varnelle::flash
