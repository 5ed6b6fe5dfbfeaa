#include "progmem_converter.h"

#include <algorithm>
#include <utility>

#include "progmem_literal.h"

namespace varnelle {

namespace {

// Small enough to stay in the processor's cache with the block being read.
constexpr std::size_t kChunkSize = 64 * 1024;

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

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

}  // namespace

ProgmemConverter::ProgmemConverter(ChunkWriter::Write write)
    : out_(std::move(write), kChunkSize),
      splitter_([this](std::string_view entry, bool endsLine) { Take(entry, endsLine); }) {}

bool ProgmemConverter::Feed(std::string_view rawBytes) {
    if (!out_.Failed()) {
        splitter_.Feed(rawBytes);
    }
    return !out_.Failed();
}

bool ProgmemConverter::Finish() {
    splitter_.Finish();
    return out_.Flush();
}

// The page's text is all that counts here, not how the other styles cut
// their statements, so an entry that continues on the next is just a piece.
void ProgmemConverter::Take(std::string_view entry, bool endsLine) {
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
