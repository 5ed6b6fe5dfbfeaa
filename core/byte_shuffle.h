#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line_frames.h"

namespace varnelle {

// Escaping and unescaping many bytes in one step, where the processor can
// move bytes within a register at will: x86-64 with SSSE3, faster with
// AVX2 and faster still with AVX-512's byte instructions. On other
// processors the steps take nothing and leave all to the caller.

// The instruction sets that the steps are written for, plainest first.
enum class BlockSteps { kPlain, kSsse3, kAvx2, kAvx512 };

// The best steps this processor runs.
BlockSteps BestBlockSteps();

// From now on uses no better steps than most, so that tests and benchmarks
// can run each kind this processor has; by default the best.
void LimitBlockSteps(BlockSteps most);

// Escapes the entry sixteen bytes at a time where the processor can spread
// eight bytes over sixteen in one step (x86 with SSSE3): a backslash or a
// quote gets a backslash before it, and, where percent signs are doubled, a
// percent sign another one. Writes at out, up to 16 bytes past the end of
// what it wrote, all within the room of two bytes an entry byte; moves out
// past what it wrote and returns how many entry bytes it took (all of an
// entry of eight bytes or more, a multiple of eight of a shorter one, 0 on
// other processors), leaving the rest to the caller.
std::size_t EscapeInBlocks(char*& out, std::string_view entry, bool doublesPercent);

// Writes the statement line of each whole line of text, from its start on,
// in blocks where the processor can (as EscapeInBlocks). A whole line holds
// no CR or NUL and fewer than maxLine bytes, and ends in LF, CR LF, or a CR
// followed by another byte, as the reading takes them. It stops before any
// other line, and before a line when out has less than
// WholeLineRoom(maxLine) bytes left before outEnd. Moves out past
// what it wrote and returns how many bytes of text it took (0 on other
// processors).
std::size_t ConvertWholeLinesInBlocks(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                                      const LineFrame& frame);

// Decodes the statement lines at the start of text, in blocks where the
// processor can, as long as each is a plain statement of one of the two
// frames: ending in LF or CR LF, no longer than longestLine bytes without
// them, its quoted text made of bytes other than LF, backslash, quote and a
// doubled percent sign, and of their escapes, the \n escape last if any.
// Stops before any other line (for the caller to judge), and before a line
// when out has less than StatementRoom(longestLine) bytes left before
// outEnd. Moves out past what it wrote, adds the lines to lines, and
// returns how many bytes of text it took (0 on other processors).
std::size_t DecodeStatementsInBlocks(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                                     const StatementFrame (&frames)[2], std::size_t& lines);

// Copies the bytes of in but those whose bit (bit i for byte i) is set in
// dropped, eight bytes at a time, to out, which may be in itself or before
// it; moves out past what it wrote and returns how many bytes of in it took
// (a multiple of eight, at most size), leaving the rest to the caller.
// Writes up to eight bytes past what it wrote, within in's size.
std::size_t DropBytesInBlocks(char*& out, const char* in, std::size_t size, std::uint64_t dropped);

}  // namespace varnelle
