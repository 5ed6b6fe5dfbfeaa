#include "flash_outputs.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "c_identifier.h"
#include "flash_input.h"
#include "gzip_array.h"
#include "page_converter.h"
#include "path_text.h"
#include "source_file.h"
#include "utf8_page.h"
#include "web_bundle.h"

namespace {

std::error_code ErrorOf(const varnelle::SourceFile& file) {
    return std::error_code(file.Error(), std::generic_category());
}

}  // namespace

FlashOutput MakeProgmemOutput(const std::filesystem::path& path, JobProgress& progress) {
    FlashOutput output;
    varnelle::SourceFile file;
    output.problem.path = path;
    if (!file.Open(path)) {
        output.problem.error = ErrorOf(file);
        return output;
    }
    progress.total = varnelle::flash::RegularFileSize(path).value_or(0);
    // The text is shown as Unicode too when it is UTF-8, as the page's
    // bytes go into it unchanged.
    varnelle::Utf8PageDetector utf8;
    // Named as the converter names it, from the name's characters.
    const std::string name = varnelle::IdentifierFromPath(varnelle::Utf8Text(path.filename()));
    varnelle::PageConverter converter(varnelle::kConvertProgmem, name, [&output, &utf8](std::string_view chunk) {
        output.text.emplace_back(chunk);
        utf8.Feed(chunk);
        return true;
    });
    // Nothing after an end-of-file byte is read, as the converter does.
    FeedBlocks(file, [&converter, &progress](std::string_view block) {
        converter.Feed(block);
        progress.done += block.size();
        return !converter.Ended() && !progress.StopRequested();
    });
    if (file.Failed()) {
        output.problem.error = ErrorOf(file);
        return output;
    }
    if (progress.StopRequested())
        return output;
    converter.Finish();
    output.isUtf8 = utf8.IsUtf8Page();
    output.made = true;
    return output;
}

FlashOutput MakeGzipOutput(const std::filesystem::path& file) {
    FlashOutput output;
    output.text.emplace_back();
    output.made = varnelle::flash::MakeGzipArrayOfFile(file, output.text.back(), output.problem);
    return output;
}

FlashOutput MakeBundleOutput(const std::filesystem::path& folder, const std::filesystem::path& header,
                             JobProgress& progress) {
    FlashOutput output;
    varnelle::flash::BundleOptions options;
    options.output = header;
    // A file at a time: the text and the largest file are all it holds.
    const varnelle::flash::TextSink sink = [&output, &progress](std::string_view piece) {
        output.text.emplace_back(piece);
        return !progress.StopRequested();
    };
    varnelle::flash::BundleReport report;
    output.made = varnelle::flash::WriteWebBundle(folder, options, sink, report, output.problem);
    output.notes = std::move(report.notes);
    return output;
}
