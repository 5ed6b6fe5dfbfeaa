#include "source_reader.h"

#include <algorithm>
#include <cstring>

#include "text_mode_file.h"

namespace varnelle {

namespace {

// fgets with a buffer of 4096 bytes delivers at most 4095 bytes a piece.
constexpr std::size_t kMaxPiece = 4095;
constexpr std::size_t kBlockSize = 128 * 1024;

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

// A piece's text ends at its first NUL, as with any C string.
std::string_view PieceText(const char* piece, std::size_t length) {
    if (const void* nul = std::memchr(piece, '\0', length)) {
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - piece);
    }
    return std::string_view(piece, length);
}

}  // namespace

std::string CutAtLineEnd(std::string_view text, const CodePage& codePage) {
    return std::string(text.substr(0, LineEndOffset(text, codePage)));
}

std::optional<LineList> ReadSourceLines(const std::string& path, const CodePage& codePage) {
    return ReadSourceLines(path, codePage, kBlockSize);
}

std::optional<LineList> ReadSourceLines(const std::string& path, const CodePage& codePage,
                                        std::size_t blockSize) {
    TextModeFile file;
    if (!file.Open(path)) {
        return std::nullopt;
    }
    blockSize = std::max<std::size_t>(blockSize, 2);
    LineList lines;
    // The start of a piece that the last block left unfinished, then a block.
    std::vector<char> buffer(kMaxPiece + blockSize);
    std::size_t held = 0;
    bool dataEnded = false;
    while (!dataEnded) {
        const std::size_t got = file.Read(buffer.data() + held, blockSize);
        dataEnded = got == 0;
        held += got;
        std::size_t start = 0;
        while (const std::size_t length = PieceLength(buffer.data() + start, held - start, dataEnded)) {
            lines.push_back(CutAtLineEnd(PieceText(buffer.data() + start, length), codePage));
            start += length;
        }
        std::memmove(buffer.data(), buffer.data() + start, held - start);
        held -= start;
    }
    return lines;
}

}  // namespace varnelle
