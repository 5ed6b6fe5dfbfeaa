/*
 * Generates a repeatable test page. A linear congruential Sequence picks each line's length and
 * the fragments that fill it. WritePage gathers the lines into chunks of about 1 MB before writing
 * them. Each WritePage starts a fresh Sequence from the same state, so every run writes the same
 * bytes.
 */
#include "page_generator.h"

#include <cstdint>
#include <fstream>
#include <string_view>

namespace varnelle::bench {

namespace {

constexpr std::string_view kFragments[] = {
    "<div class=\"row\">", "\t", "width:100%;", "<a href=\"q?x=a%20b&amp;n=%d\">",
    "温度計", "C:\\sketch\\page.ino", "\"quoted\"", " ", "var s = \"%s: %5.1f%%\";",
    "</div>", "\\n", "ページ", "<span id='t'>", "margin: 0 auto;", "%%", "\t\t",
    "re = /\\d+/g;", "<p>Hello, world</p>",
};

// A small linear congruential generator: the page must not depend on the
// standard library's random engines.
class Sequence {
public:
    std::uint32_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Only the high bits of the state are returned, because the low bits of a
        // power-of-two-modulus generator repeat with short periods.
        return static_cast<std::uint32_t>(state_ >> 33);
    }

private:
    std::uint64_t state_ = 20240601;
};

std::string Line(Sequence& sequence) {
    // The length runs from 0 to 127. Fragments are appended until it is reached, then the text is
    // cut back to it.
    const std::size_t length = sequence.Next() % 128;
    std::string line;
    while (line.size() < length) {
        line += kFragments[sequence.Next() % std::size(kFragments)];
    }
    line.resize(length);
    line += '\n';
    return line;
}

}  // namespace

bool WritePage(const std::string& path, std::size_t lineCount) {
    std::ofstream file(path, std::ios::binary);
    Sequence sequence;
    std::string chunk;
    for (std::size_t i = 0; i < lineCount && file; ++i) {
        chunk += Line(sequence);
        // The chunk is flushed once it reaches 1 << 20 bytes and after the last line, so memory
        // stays near one chunk.
        if (chunk.size() >= (1 << 20) || i + 1 == lineCount) {
            file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    file.close();
    // close flushes, so the stream's state after it also reports a failed open, write or final
    // flush.
    return static_cast<bool>(file);
}

}  // namespace varnelle::bench
