#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace varnelle {

// Takes each entry in file order, and whether it ends its source line (an
// entry that does not is continued by the next one).
using EntryHandler = std::function<void(std::string_view entry, bool endsLine)>;

// Takes as many whole lines as it can from the start of the text, each
// holding no CR or NUL and fewer than kMaxEntry bytes, and ending in LF (or
// in CR LF, or a CR followed by another byte), as entries that end their
// lines, and returns how many bytes it took (the splitter takes the rest);
// so a run of plain lines costs one call.
using WholeLinesHandler = std::function<std::size_t(std::string_view text)>;

// The most bytes an entry holds, so that a sketch's char buffer of 4096
// bytes holds any entry with its NUL.
constexpr std::size_t kMaxEntry = 4095;

// Splits a file's raw bytes, fed in any chunks, into entries:
// - LF, CR LF and a lone CR each end a line; no byte is ever taken as the
//   second byte of a character, as none of them can be one in a code page
//   that web pages use;
// - NUL bytes are dropped, since a C string cannot carry them;
// - 0x1A ends the data, and nothing after it is looked at;
// - a line longer than kMaxEntry bytes gives full entries that continue on
//   the next; a full entry followed by its line end, or by the end of the
//   data, gives an empty entry that ends the line, as pieces of a 4096-byte
//   fgets buffer do, so that an entry with its line feed always fits a
//   sketch's 4096-byte buffer.
// How the bytes are chunked never changes the entries.
class SourceLineSplitter {
public:
    explicit SourceLineSplitter(EntryHandler take, WholeLinesHandler takeWholeLines = nullptr);

    void Feed(std::string_view rawBytes);
    // At the end of the data: a last line without a line end still ends
    // its line. Call it once.
    void Finish();
    // True once a 0x1A has ended the data.
    bool Ended() const { return ended_; }

private:
    void Append(const char* begin, const char* end);
    void EndLine();
    void Emit(bool endsLine);

    EntryHandler take_;
    WholeLinesHandler takeWholeLines_;
    std::string entry_;  // the text of the entry not yet handed on
    bool afterCr_ = false;  // the last byte fed was a CR, so an LF now is its pair
    bool ended_ = false;
};

}  // namespace varnelle
