// The flash outputs that the form's context menu makes, each as
// varnelle-convert makes it, by the same code. They run on a worker thread:
// each counts in progress how far it has come where it can, and ends early
// when asked to stop (what it made then is not the whole and is dropped).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "background_job.h"
#include "flash_problem.h"

// What a command made, or why it made nothing.
struct FlashOutput {
    bool made = false;
    // The text in pieces, in order, so that a big one never needs a second
    // block of its size on the way.
    std::vector<std::string> text;
    bool isUtf8 = false;                               // the page is UTF-8, so the text is too
    varnelle::flash::FlashProblem problem;             // why, when not made
    std::vector<varnelle::flash::FlashProblem> notes;  // what a bundle left out
};

// The page of the file as "varnelle-convert --style progmem FILE" writes it.
FlashOutput MakeProgmemOutput(const std::filesystem::path& file, JobProgress& progress);

// The file's exact bytes as "varnelle-convert --gzip FILE" writes them.
FlashOutput MakeGzipOutput(const std::filesystem::path& file);

// The header "varnelle-convert --bundle FOLDER --output HEADER" writes; a
// header inside the folder is left out of it.
FlashOutput MakeBundleOutput(const std::filesystem::path& folder, const std::filesystem::path& header,
                             JobProgress& progress);
