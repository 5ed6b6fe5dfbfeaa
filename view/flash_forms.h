// The flash forms that the form's context menu makes, each as
// varnelle-convert makes it, by the same code. They run on a worker thread:
// each counts in progress how far it has come and ends early when asked to
// stop (what it made then is not the whole and is dropped).
#pragma once

#include <string>

#include "background_job.h"

// What a command made, or why it made nothing.
struct FlashForm {
    bool made = false;
    std::string text;
    bool isUtf8 = false;  // the page is UTF-8, so the text is too
    unsigned long readError = 0;  // the system's error when the file could not be read
};

// The page of the file as "varnelle-convert --style progmem FILE" writes it,
// the C name made from the file name. Not made when the file cannot be
// read.
FlashForm MakeProgmemForm(const std::string& path, JobProgress& progress);
