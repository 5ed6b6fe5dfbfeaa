/*
 * Words a FlashProblem in English, choosing the text by its kind and filling in the size or path
 * carried in names.
 */
#include "flash_problem.h"

#include "error_reason.h"
#include "bundle_text.h"
#include "flash_input.h"

namespace varnelle::flash {

namespace {

std::string ReasonOf(const std::error_code& error) {
    // Errors of a system category that map to a generic condition are worded by ErrorReason from
    // that condition's value; the rest keep their category's message.
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        return ErrorReason(condition.value());
    }
    return error.message();
}

}  // namespace

std::string EnglishReason(const FlashProblem& problem) {
    const std::vector<std::string>& names = problem.names;
    switch (problem.kind) {
    case FlashProblemKind::kCannotRead:
        return ReasonOf(problem.error);
    case FlashProblemKind::kNotAFolder:
        return "not a folder";
    case FlashProblemKind::kNoFiles:
        return "no files to bundle";
    case FlashProblemKind::kLargerThanFlash:
        // names is empty for a stream that passed the limit while read; kMostFlashBytes prints as
        // 16777216.
        return names.empty() ? "more than " + std::to_string(kMostFlashBytes) + " bytes, larger than any board's flash"
                             : names[0] + " bytes, larger than any board's flash (" +
                                   std::to_string(kMostFlashBytes) + " bytes at most)";
    case FlashProblemKind::kCannotCompress:
        return "could not be compressed";
    case FlashProblemKind::kControlByteInName:
        return "a name with a control character cannot be a URL path";
    case FlashProblemKind::kSameUrlPath:
        // This case, kUrlPathTooLong, kBeyondNearFlash and kLargeRequestBuffer read names[0], so
        // the problem must carry it.
        return "two files have the URL path " + names[0];
    case FlashProblemKind::kSpaWithoutIndex:
        return "--spa needs an index.html at the top of the folder";
    case FlashProblemKind::kUrlPathTooLong:
        return "a URL path so long that a request for it needs " + names[0] + " bytes, more than the " +
               std::to_string(kMaxRequestBuffer) + " the serving code reads";
    case FlashProblemKind::kLinkNowhere:
        return "a link that leads nowhere, left out";
    case FlashProblemKind::kLinkOutside:
        return "a link that leads out of the folder, left out";
    case FlashProblemKind::kLinkNotAFile:
        return "a link to something other than a file, left out";
    case FlashProblemKind::kLinkToDotName:
        return "a link to a name starting with '.', left out";
    case FlashProblemKind::kDotInUrlPath:
        return "a name whose URL path has a part starting with '.', left out";
    case FlashProblemKind::kUrlPathEndsInSlash:
        return "a name ending in '\\', which no URL can ask for, left out";
    case FlashProblemKind::kPipe:
        return "a named pipe, left out";
    case FlashProblemKind::kSocket:
        return "a socket, left out";
    case FlashProblemKind::kDevice:
        return "a device, left out";
    case FlashProblemKind::kOtherKind:
        return "neither a file nor a folder, left out";
    case FlashProblemKind::kBeyondNearFlash:
        return "warning: the bundle puts " + names[0] +
               " bytes in flash; on an AVR board (Uno, Mega) what lies past the first 65536 bytes of flash is "
               "out of reach of the serving code";
    case FlashProblemKind::kLargeRequestBuffer:
        return "warning: the longest URL path makes the serving code's request buffer " + names[0] +
               " bytes on the stack; an Uno has 2048 bytes of RAM in all";
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

}  // namespace varnelle::flash
