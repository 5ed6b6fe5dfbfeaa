#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "flash_problem.h"
#include "gzip_stream.h"
#include "text_sink.h"

namespace varnelle::flash {

struct BundleOptions {
    std::string prefix = "web";  // the public names' start: PREFIX_assets, PREFIX_find, PREFIX_serve, ...
    bool spa = false;            // a path that matches nothing and has no extension gives /index.html
    std::filesystem::path output;  // where the header goes, left out of the bundle when it is inside the folder
    std::filesystem::path depfile;  // left out likewise
    GzipEffort effort = GzipEffort::kStrong;  // kSmallest: zopfli as well
    std::string previousEnd;  // the last bytes of the header there now, which tell what it was made from
};

// What a run found besides the header.
struct BundleReport {
    std::vector<FlashProblem> notes;  // what was left out, and warnings
    std::vector<std::filesystem::path> inputs;  // the folders walked, then the files bundled: what a depfile lists
    bool upToDate = false;  // previousEnd says the header was made from the same inputs: nothing was written
};

// Writes one header that holds every file of a web folder in flash, with
// its URL path, Content-Type, size, gzip flag and ETag, and the code that
// serves them: "const VarnelleAsset PREFIX_assets[]", PREFIX_find and
// PREFIX_serve. It goes to sink one file at a time, so that only the largest
// file's worth is ever held for each of the threads that compress the
// files, and its bytes are the same however many there are. When
// previousEnd tells that the header there was made from the same files and
// options by this version, nothing is written. report gets what was left out, warnings and
// the inputs; false, with problem, when no header can be made, and false
// when the sink stops, which the sink's owner tells.
bool WriteWebBundle(const std::filesystem::path& folder, const BundleOptions& options, const TextSink& sink,
                    BundleReport& report, FlashProblem& problem);

}  // namespace varnelle::flash
