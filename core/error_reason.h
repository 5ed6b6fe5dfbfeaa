#pragma once

#include <string>

namespace varnelle {

// A short reason for a failed file operation, from its errno value, in the
// same words on every system.
std::string ErrorReason(int errorNumber);

}  // namespace varnelle
