#include "page_converter.h"

#include <utility>

#include "line_converter.h"
#include "progmem_literal.h"
#include "utf8_page.h"

namespace varnelle {

namespace {

// Where a piece of a long entry ends: not inside a UTF-8 character where
// that can be helped, so that an editor shows each literal whole.
std::size_t PieceSize(std::string_view rest) {
    if (rest.size() <= kProgmemPiece) {
        return rest.size();
    }
    std::size_t size = kProgmemPiece;
    while (size > kProgmemPiece - 3 && IsUtf8Continuation(rest[size])) {
        --size;
    }
    return size;
}

// Page bytes of whole lines: each line end one LF, a CR LF too.
std::size_t PageBytesOf(std::string_view lines) {
    std::size_t crLfs = 0;
    for (std::size_t cr = lines.find('\r'); cr != std::string_view::npos; cr = lines.find('\r', cr + 1)) {
        crLfs += cr + 1 < lines.size() && lines[cr + 1] == '\n';
    }
    return lines.size() - crLfs;
}

}  // namespace

PageConverter::PageConverter(ConvertMode mode, std::string_view name, ChunkWriter::Write write)
    : style_(StyleOf(mode)),
      out_(std::move(write)),
      splitter_(
          mode == kConvertProgmem
              ? EntryHandler([this](std::string_view entry, bool endsLine) { TakeLiteral(entry, endsLine); })
              : EntryHandler([this](std::string_view entry, bool endsLine) { TakeStatement(entry, endsLine); }),
          mode == kConvertProgmem ? WholeLinesHandler()
                                  : [this](std::string_view text) { return TakeWholeLines(text); }) {
    if (mode == kConvertProgmem) {
        out_.Append(ProgmemHead(name));
    }
}

bool PageConverter::Feed(std::string_view rawBytes) {
    if (!out_.Failed()) {
        splitter_.Feed(rawBytes);
    }
    return !out_.Failed();
}

bool PageConverter::Finish() {
    splitter_.Finish();
    if (style_.mode == kConvertProgmem) {
        // One more literal, empty, that ends the definition.
        out_.Commit(WriteProgmemLiteral(out_.Room(ProgmemLiteralBound(0)), "", false, true));
    }
    return out_.Flush();
}

void PageConverter::TakeStatement(std::string_view entry, bool endsLine) {
    char* room = out_.Room(ConvertedLineBound(entry.size()) + 1);
    char* end = WriteConvertedLine(room, entry, style_.mode, endsLine);
    *end++ = '\n';
    out_.Commit(end);
    if (pageBytes_ <= style_.unoLimit) {
        pageBytes_ += entry.size() + (endsLine ? 1 : 0);
    }
}

std::size_t PageConverter::TakeWholeLines(std::string_view text) {
    const std::size_t taken =
        out_.WriteWhileTaken(text, WholeLineRoom(), [this](char*& out, char* outEnd, std::string_view rest) {
            return ConvertWholeLines(out, outEnd, rest, style_.mode);
        });
    if (pageBytes_ <= style_.unoLimit) {
        pageBytes_ += PageBytesOf(text.substr(0, taken));
    }
    return taken;
}

// The page's text is all that counts here, not how the other styles cut
// their statements, so an entry that continues on the next is just a piece.
void PageConverter::TakeLiteral(std::string_view entry, bool endsLine) {
    do {
        const std::string_view piece = entry.substr(0, PieceSize(entry));
        entry.remove_prefix(piece.size());
        const bool last = entry.empty();
        if (!piece.empty() || (last && endsLine)) {
            char* room = out_.Room(ProgmemLiteralBound(piece.size()));
            out_.Commit(WriteProgmemLiteral(room, piece, last && endsLine));
        }
    } while (!entry.empty());
}

}  // namespace varnelle
