#pragma once

#include "command_line.h"

namespace varnelle::cli {

// --bundle DIR: writes one header that holds every file of a web folder in
// flash, with its URL path, type, size, gzip flag and ETag, as the entries
// of "const VarnelleAsset PREFIX_assets[]". Returns the exit status.
int RunWebBundle(const Options& options);

}  // namespace varnelle::cli
