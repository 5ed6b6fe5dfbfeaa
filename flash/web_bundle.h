#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "flash_problem.h"

namespace varnelle::flash {

struct BundleOptions {
    std::string prefix = "web";  // the C names' start: PREFIX_assets, PREFIX_asset_count
};

// One header that holds every file of a web folder in flash, with its URL
// path, type, size, gzip flag and ETag, as the entries of
// "const VarnelleAsset PREFIX_assets[]". notes gets what was left out; false,
// with problem, when no header can be made.
bool MakeWebBundle(const std::filesystem::path& folder, const BundleOptions& options, std::string& text,
                   std::vector<FlashProblem>& notes, FlashProblem& problem);

}  // namespace varnelle::flash
