#include "flash_problem.h"

#include "error_reason.h"

namespace varnelle::flash {

namespace {

std::string ReasonOf(const std::error_code& error) {
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        return cli::ErrorReason(condition.value());
    }
    return error.message();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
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
    case FlashProblemKind::kTooLarge:
        return "too large for one array";
    case FlashProblemKind::kCannotCompress:
        return "could not be compressed";
    case FlashProblemKind::kSameUrlPath:
        return "two files have the URL path " + names[0];
    case FlashProblemKind::kSameCName:
        return names[0] + " and " + names[1] + " both make the C name " + names[2];
    case FlashProblemKind::kSameTableName:
        return std::string(EndsWith(names[1], "_asset_count") ? "the count" : "the table") + " and " + names[0] +
               " both make the C name " + names[1];
    case FlashProblemKind::kLinkNowhere:
        return "a link that leads nowhere, left out";
    case FlashProblemKind::kLinkOutside:
        return "a link that leads out of the folder, left out";
    case FlashProblemKind::kLinkNotAFile:
        return "a link to something other than a file, left out";
    }
    return {};
}

}  // namespace varnelle::flash
