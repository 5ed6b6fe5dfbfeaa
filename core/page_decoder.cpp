#include "page_decoder.h"

#include <utility>

#include "byte_scan.h"
#include "progmem_literal.h"
#include "statement_decoder.h"

namespace varnelle {

namespace {

// Small enough to stay in the processor's cache with the block being read.
constexpr std::size_t kChunkSize = 64 * 1024;

std::string_view WithoutCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

PageDecoder::PageDecoder(ChunkWriter::Write write, bool skipOther)
    : out_(std::move(write), kChunkSize), skipOther_(skipOther) {}

bool PageDecoder::Feed(std::string_view text) {
    const char* at = text.data();
    const char* end = at + text.size();
    ByteFinder<'\n'> lineEnds(at, end);
    while (Going() && at != end) {
        if (partial_.empty() && !partialTooLong_) {
            at += TakeStatements(std::string_view(at, static_cast<std::size_t>(end - at)));
            if (at == end) {
                break;
            }
        }
        const char* lineEnd = lineEnds.Next(at);
        const char* lf = lineEnd != end ? lineEnd : nullptr;
        std::string_view piece(at, static_cast<std::size_t>(lineEnd - at));
        if (!partial_.empty() || partialTooLong_ || !lf) {
            // A line split between chunks: kept until its end comes, but
            // only as long as it may still be a statement.
            if (partial_.size() + piece.size() <= kLongestStatement + 1) {
                partial_.append(piece);
            } else {
                partial_.clear();
                partialTooLong_ = true;
            }
            if (lf) {
                std::string line = std::move(partial_);
                partial_.clear();
                TakeLine(partialTooLong_ ? std::string_view() : std::string_view(line));
                partialTooLong_ = false;
            }
        } else {
            TakeLine(piece);
        }
        at = lf ? lf + 1 : end;
    }
    return Going();
}

bool PageDecoder::Finish() {
    if (Going() && (!partial_.empty() || partialTooLong_)) {
        const std::string line = std::move(partial_);
        partial_.clear();
        TakeLine(partialTooLong_ ? std::string_view() : std::string_view(line));
    }
    out_.Flush();
    return Going();
}

// Whole statement lines decoded where they lie, in a run.
std::size_t PageDecoder::TakeStatements(std::string_view text) {
    return out_.WriteWhileTaken(text, StatementRoom(),
                                [this](char*& out, char* outEnd, std::string_view rest) {
                                    return DecodeStatements(out, outEnd, rest, lineNumber_);
                                });
}

void PageDecoder::TakeLine(std::string_view line) {
    ++lineNumber_;
    line = WithoutCr(line);
    char* room = out_.Room(line.size());
    char* end = DecodeStatement(room, line);
    if (!end) {
        end = DecodeProgmemLine(room, line);
    }
    if (end) {
        out_.Commit(end);
    } else if (!skipOther_) {
        otherLine_ = lineNumber_;
    }
}

}  // namespace varnelle
