/*
 * Turns an errno value into short fixed wording for common file failures, so messages read the
 * same on every system.
 */
#include "error_reason.h"

#include <cerrno>
#include <cstring>

namespace varnelle {

std::string ErrorReason(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return "no such file or folder";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "is a folder";
    case ENOSPC:
        return "no space left on the device";
    case EFBIG:
        return "file too large";
    case EPIPE:
        return "the reader closed the pipe";
    default:
        // Any other value gets the C library's own text, which may differ between systems.
        return std::strerror(errorNumber);
    }
}

}  // namespace varnelle
