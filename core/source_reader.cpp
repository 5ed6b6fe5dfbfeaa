#include "source_reader.h"

#include <algorithm>
#include <cstring>

#include "text_mode_file.h"

namespace varnelle {

namespace {

// fgets with a buffer of 4096 bytes delivers at most 4095 bytes a piece.
constexpr std::size_t kMaxPiece = 4095;

std::size_t LineEndOffset(std::string_view text, const CodePage& codePage) {
    if (!codePage.HasLeadBytes()) {
        std::size_t end = text.size();
        if (const void* lf = std::memchr(text.data(), '\n', end)) {
            end = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
        }
        if (const void* cr = std::memchr(text.data(), '\r', end)) {
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
        }
        return end;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' || byte == '\n') {
            return i;
        }
        if (codePage.IsLeadByte(byte)) {
            ++i;  // the second byte is never a line end; a lead byte last ends the scan
        }
    }
    return text.size();
}

// The length of the first piece of the text, or 0 when it takes more data
// than there is to tell.
std::size_t PieceLength(const char* text, std::size_t size, bool dataEnded) {
    const std::size_t window = std::min(size, kMaxPiece);
    if (const void* lf = std::memchr(text, '\n', window)) {
        return static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1;
    }
    return window == kMaxPiece || dataEnded ? window : 0;
}

// The entry of a piece: its text ends at its first NUL, as with any C
// string, and is cut at its line end. Where the bytes are known to hold no
// NUL and no CR, and no LF can be a second byte, that is the piece without
// the LF that may end it.
std::string_view PieceEntry(std::string_view piece, const CodePage& codePage, bool plain) {
    if (plain) {
        return piece.substr(0, piece.size() - (piece.back() == '\n' ? 1 : 0));
    }
    if (const void* nul = std::memchr(piece.data(), '\0', piece.size())) {
        piece = piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - piece.data()));
    }
    return piece.substr(0, LineEndOffset(piece, codePage));
}

bool HoldsNoCrOrNul(const char* data, std::size_t size) {
    return !std::memchr(data, '\r', size) && !std::memchr(data, '\0', size);
}

}  // namespace

std::string CutAtLineEnd(std::string_view text, const CodePage& codePage) {
    return std::string(text.substr(0, LineEndOffset(text, codePage)));
}

std::optional<LineList> ReadSourceLines(const std::string& path, const CodePage& codePage,
                                        std::size_t blockSize) {
    LineList lines;
    if (!ForEachSourceLine(
            path, codePage, [&lines](std::string_view entry) { lines.emplace_back(entry); }, blockSize)) {
        return std::nullopt;
    }
    return lines;
}

bool ForEachSourceLine(const std::string& path, const CodePage& codePage,
                       const std::function<void(std::string_view entry)>& take, std::size_t blockSize) {
    TextModeFile file;
    if (!file.Open(path)) {
        return false;
    }
    blockSize = std::max<std::size_t>(blockSize, 2);
    // The start of a piece that the last block left unfinished, then a block.
    std::vector<char> buffer(kMaxPiece + blockSize);
    std::size_t held = 0;
    bool dataEnded = false;
    while (!dataEnded) {
        const std::size_t got = file.Read(buffer.data() + held, blockSize);
        dataEnded = got == 0;
        held += got;
        const bool plain = !codePage.HasLeadBytes() && HoldsNoCrOrNul(buffer.data(), held);
        std::size_t start = 0;
        while (const std::size_t length = PieceLength(buffer.data() + start, held - start, dataEnded)) {
            take(PieceEntry(std::string_view(buffer.data() + start, length), codePage, plain));
            start += length;
        }
        std::memmove(buffer.data(), buffer.data() + start, held - start);
        held -= start;
    }
    return true;
}

}  // namespace varnelle
