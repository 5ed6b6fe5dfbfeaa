/*
 * Builds each command's FlashForm on the worker thread. The PROGMEM form streams the file block by
 * block through a PageConverter, keeping each output chunk as a piece and feeding it to a UTF-8
 * detector. The gzip form makes its array in one call, and the bundle form gathers the bundle
 * writer's pieces through a sink. Reading and gathering end early when progress says a stop was
 * requested.
 */
#include "flash_forms.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "c_identifier.h"
#include "flash_input.h"
#include "framework/base/ansi_text.h"
#include "gzip_array.h"
#include "page_converter.h"
#include "source_file.h"
#include "utf8_page.h"
#include "web_bundle.h"

namespace {

std::error_code ErrorOf(const varnelle::SourceFile& file) {
    // The file's error is taken as an errno-style generic code, which SystemErrorOf maps for the
    // file messages.
    return std::error_code(file.Error(), std::generic_category());
}

}  // namespace

FlashForm MakeProgmemForm(const std::string& path, JobProgress& progress) {
    FlashForm form;
    varnelle::SourceFile file;
    // The path is set before opening, so every problem names the file.
    form.problem.path = std::filesystem::path(WideFromAnsi(path));
    if (!file.Open(path)) {
        form.problem.error = ErrorOf(file);
        return form;
    }
    // Total is 0 when no regular file size is given.
    progress.total = varnelle::flash::RegularFileSize(form.problem.path).value_or(0);
    // The text is shown as Unicode too when it is UTF-8, as the page's
    // bytes go into it unchanged.
    varnelle::Utf8PageDetector utf8;
    varnelle::PageConverter converter(varnelle::kConvertProgmem, varnelle::IdentifierFromPath(path),
                                      [&form, &utf8](std::string_view chunk) {
        form.text.emplace_back(chunk);
        utf8.Feed(chunk);
        return true;
    });
    // Nothing after an end-of-file byte is read, as the converter does.
    FeedBlocks(file, [&converter, &progress](std::string_view block) {
        converter.Feed(block);
        progress.done += block.size();
        // Reading ends once the converter has ended or a stop is asked; done counts bytes read.
        return !converter.Ended() && !progress.StopRequested();
    });
    if (file.Failed()) {
        form.problem.error = ErrorOf(file);
        return form;
    }
    // A stopped form is returned unmade and without an error.
    if (progress.StopRequested())
        return form;
    // The converter's last output goes through the sink before the form is marked made.
    converter.Finish();
    form.isUtf8 = utf8.IsUtf8Page();
    form.made = true;
    return form;
}

FlashForm MakeGzipForm(const std::filesystem::path& file) {
    FlashForm form;
    // The whole gzip array is written into this one piece.
    form.text.emplace_back();
    form.made = varnelle::flash::MakeGzipArrayOfFile(file, form.text.back(), form.problem);
    return form;
}

FlashForm MakeBundleForm(const std::filesystem::path& folder, const std::filesystem::path& header,
                         JobProgress& progress) {
    FlashForm form;
    varnelle::flash::BundleOptions options;
    options.output = header;
    // A file at a time: the text and the largest file are all it holds.
    const varnelle::flash::TextSink sink = [&form, &progress](std::string_view piece) {
        form.text.emplace_back(piece);
        // A false return asks the bundle writer to stop.
        return !progress.StopRequested();
    };
    varnelle::flash::BundleReport report;
    form.made = varnelle::flash::WriteWebBundle(folder, options, sink, report, form.problem);
    // Notes are kept even when the bundle was not made.
    form.notes = std::move(report.notes);
    return form;
}
