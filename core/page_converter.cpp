#include "page_converter.h"

#include <utility>

#include "line_converter.h"

namespace varnelle {

namespace {

// Small enough to stay in the processor's cache with the block being read.
constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace

PageConverter::PageConverter(int mode, ChunkWriter::Write write)
    : mode_(mode),
      out_(std::move(write), kChunkSize),
      splitter_([this](std::string_view entry, bool endsLine) { Take(entry, endsLine); },
                [this](std::string_view text) { return TakeWholeLines(text); }) {}

bool PageConverter::Feed(std::string_view rawBytes) {
    if (!out_.Failed()) {
        splitter_.Feed(rawBytes);
    }
    return !out_.Failed();
}

bool PageConverter::Finish() {
    splitter_.Finish();
    return out_.Flush();
}

void PageConverter::Take(std::string_view entry, bool endsLine) {
    char* room = out_.Room(ConvertedLineBound(entry.size()) + 1);
    if (char* end = WriteConvertedLine(room, entry, mode_, endsLine)) {
        *end++ = '\n';
        out_.Commit(end);
    }
}

std::size_t PageConverter::TakeWholeLines(std::string_view text) {
    return out_.WriteWhileTaken(text, WholeLineRoom(),
                                [this](char*& out, char* outEnd, std::string_view rest) {
                                    return ConvertWholeLines(out, outEnd, rest, mode_);
                                });
}

}  // namespace varnelle
