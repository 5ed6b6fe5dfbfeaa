#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "c_string_literal.h"
#include "source_line_splitter.h"

namespace varnelle {

enum ConvertMode : int { kConvertString = 0, kConvertChar = 1, kConvertProgmem = 2 };

// The most page bytes one progmem literal holds, so that even one escaped
// whole stays a line that decoding reads.
constexpr std::size_t kProgmemPiece = 2000;

// How a style writes a page. Each piece of the page becomes a line of its
// own: the prefix (blanks, then the text up to the opening quote), the
// piece escaped, the \n escape where the piece ends its source line, and
// the closing (from the closing quote on):
//
//   String   <tab>html += "<p>\n";
//   char     <tab>sprintf( b,"<p>\n");<tab>p = strcat( p, b);
//   progmem  const char index_html[] PROGMEM =      the head
//              "<p>\n"
//              "";                                  the tail: one more line, empty, then the end
struct Style {
    ConvertMode mode;
    std::string_view name;       // on the command line: --style NAME
    std::string_view shownName;  // in messages
    std::string_view prefix;
    std::string_view closing;
    // The char style's line is the format string of sprintf, so a percent
    // sign is written %%.
    bool doublesPercent;
    // The most bytes one page byte is escaped to, and one line's page bytes.
    std::size_t longestEscape;
    std::size_t longestPiece;
    // Around the C name in the head, and what the tail ends with; the
    // progmem style's only.
    std::string_view headStart;
    std::string_view headEnd;
    std::string_view end;
    // The largest page, in bytes, that an Arduino Uno with an Ethernet
    // shield serves whole in the style, its 2 KB of RAM holding the
    // Ethernet library, the statements' text and the page built from it:
    // the largest pages of a realistic mix that the documentation's
    // examples served whole from a simulated ATmega328P with a modelled
    // W5100 (bench/what_fits.sh: 774 and 718 bytes with avr-gcc 5.4), less
    // 64 bytes for the Arduino IDE's newer compiler, rounded down to 50
    // bytes. 0 where the page stays in flash.
    std::size_t unoLimit;
};

inline constexpr Style kStyles[] = {
    {kConvertString, "string", "String", "\thtml += \"", "\";", false, 2, kMaxEntry, {}, {}, {}, 700},
    {kConvertChar, "char", "char", "\tsprintf( b,\"", "\");\tp = strcat( p, b);", true, 2, kMaxEntry, {}, {}, {}, 650},
    // Written by the rules of C string literals (c_string_literal.h).
    {kConvertProgmem, "progmem", "progmem", "  \"", "\"", false, kLongestCEscape, kProgmemPiece, "const char ",
     "[] PROGMEM =", ";", 0},
};

// The two bytes of the \n escape, which the closing follows where a piece
// ends its source line.
constexpr std::string_view kNewlineEscape = "\\n";

// The style of one of the three modes.
constexpr const Style& StyleOf(ConvertMode mode) {
    return kStyles[mode];
}

static_assert(StyleOf(kConvertString).mode == kConvertString && StyleOf(kConvertChar).mode == kConvertChar &&
                  StyleOf(kConvertProgmem).mode == kConvertProgmem,
              "the table is in the order of the modes");

// The style named on the command line; nullptr for no style of that name.
constexpr const Style* FindStyle(std::string_view name) {
    for (const Style& style : kStyles) {
        if (style.name == name) {
            return &style;
        }
    }
    return nullptr;
}

// The blanks that indent the style's lines.
constexpr std::size_t IndentSize(const Style& style) {
    return style.prefix.find_first_not_of(" \t");
}

// The longest line the style writes: a piece of the most bytes, all
// escaped to the most bytes, that ends its source line, in the last line.
constexpr std::size_t LongestLine(const Style& style) {
    return style.prefix.size() + style.longestEscape * style.longestPiece + kNewlineEscape.size() +
           style.closing.size() + style.end.size();
}

// The longest line that any style writes, so the longest that decoding
// needs to read, blanks around it left aside.
constexpr std::size_t kLongestStatement =
    std::max({LongestLine(kStyles[0]), LongestLine(kStyles[1]), LongestLine(kStyles[2])});

}  // namespace varnelle
