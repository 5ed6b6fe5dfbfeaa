#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace varnelle::flash {

// What went wrong, or what was left out, as a value: the converter words it
// in English, the form in Japanese.
enum class FlashProblemKind {
    kCannotRead,          // a file or folder could not be opened, listed or read: error says why
    kNotAFolder,          // --bundle was given something else
    kNoFiles,             // the folder holds nothing to serve
    kLargerThanFlash,     // names: the file's size in bytes; none for a stream that passed the limit
    kCannotCompress,      // the compression library failed
    kControlByteInName,   // a name that no URL path can hold
    kSameUrlPath,         // names: the URL path two files would share
    kSpaWithoutIndex,     // --spa, and no /index.html to give
    kUrlPathTooLong,      // names: the request buffer the path would need
    // Notes: the run goes on.
    kLinkNowhere,         // a link left out, and why
    kLinkOutside,
    kLinkNotAFile,
    kLinkToDotName,
    kDotInUrlPath,        // a '\' in the name makes a part of its URL path start with '.'
    kUrlPathEndsInSlash,  // a name ending in '\', which no URL can ask for
    kPipe,                // something other than a file or folder, left out
    kSocket,
    kDevice,
    kOtherKind,
    // Warnings: nothing is left out.
    kBeyondNearFlash,     // names: the bytes the bundle puts in an AVR board's flash
    kLargeRequestBuffer,  // names: the bytes of the serving code's request buffer
};

inline bool IsWarning(FlashProblemKind kind) {
    return kind == FlashProblemKind::kBeyondNearFlash || kind == FlashProblemKind::kLargeRequestBuffer;
}

struct FlashProblem {
    FlashProblemKind kind = FlashProblemKind::kCannotRead;
    std::filesystem::path path;      // the file or folder it is about
    std::error_code error;           // for kCannotRead
    std::vector<std::string> names;  // URL paths and C names, UTF-8, in the order the message names them
};

// The problem's reason in the converter's words: "no such file or folder".
std::string EnglishReason(const FlashProblem& problem);

}  // namespace varnelle::flash
