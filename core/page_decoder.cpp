#include "page_decoder.h"

#include <cstring>
#include <utility>

#include "convert_style.h"
#include "progmem_literal.h"
#include "sketch_line.h"
#include "statement_decoder.h"

namespace varnelle {

PageDecoder::PageDecoder(ChunkWriter::Write write, bool skipOther) : out_(std::move(write)), skipOther_(skipOther) {}

bool PageDecoder::Feed(std::string_view text) {
    const char* at = text.data();
    const char* end = at + text.size();
    while (Going() && at != end) {
        if (!inLine_) {
            at += TakeStatements(std::string_view(at, static_cast<std::size_t>(end - at)));
            if (at == end) {
                break;
            }
        }
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const std::string_view piece(at, static_cast<std::size_t>((lf ? lf : end) - at));
        if (inLine_ || !lf) {
            // A line split between chunks: kept until its end comes.
            Keep(piece);
            if (lf) {
                TakeKeptLine();
            }
        } else {
            TakeLine(piece);
        }
        at = lf ? lf + 1 : end;
    }
    return Going();
}

bool PageDecoder::Finish() {
    if (Going() && inLine_) {
        TakeKeptLine();
    }
    out_.Flush();
    return Going();
}

// Whole statement lines decoded where they lie, in a run.
std::size_t PageDecoder::TakeStatements(std::string_view text) {
    const std::size_t taken =
        out_.WriteWhileTaken(text, StatementRoom(), [this](char*& out, char* outEnd, std::string_view rest) {
            return DecodeStatements(out, outEnd, rest, lineNumber_);
        });
    foundStatement_ = foundStatement_ || taken > 0;
    return taken;
}

// Past the longest statement, only what may follow a line may come.
void PageDecoder::Keep(std::string_view piece) {
    if (partial_.empty()) {
        piece = WithoutLeadingBlanks(piece);
    }
    inLine_ = true;
    if (tooLong_) {
        return;
    }
    const std::size_t room = kLongestStatement - partial_.size();
    if (piece.size() > room) {
        tooLong_ = !IsAllAfterLine(piece.substr(room));
        piece = piece.substr(0, room);
    }
    if (tooLong_) {
        partial_.clear();
    } else {
        partial_.append(piece);
    }
}

void PageDecoder::TakeKeptLine() {
    const std::string line = std::move(partial_);
    partial_.clear();
    TakeLine(line);
    inLine_ = false;
    tooLong_ = false;
}

void PageDecoder::TakeLine(std::string_view line) {
    ++lineNumber_;
    line = WithoutBlanksAround(line);
    char* end = nullptr;
    if (!tooLong_ && line.size() <= kLongestStatement) {
        end = DecodeLine(out_.Room(line.size()), line);
    }
    if (end) {
        out_.Commit(end);
        foundStatement_ = true;
    } else if (!skipOther_) {
        otherLine_ = lineNumber_;
    }
}

// A literal line adds to the page only inside a progmem definition, which
// its last literal ends: an indented string literal elsewhere in the
// sketch is no part of the page.
char* PageDecoder::DecodeLine(char* out, std::string_view line) {
    if (char* end = DecodeStatement(out, line)) {
        return end;
    }
    switch (DecodeProgmemLine(out, line)) {
    case ProgmemLine::kHead:
        inProgmem_ = true;
        return out;
    case ProgmemLine::kLiteral:
        return inProgmem_ ? out : nullptr;
    case ProgmemLine::kLastLiteral:
        if (!inProgmem_) {
            return nullptr;
        }
        inProgmem_ = false;
        return out;
    default:
        return nullptr;
    }
}

}  // namespace varnelle
