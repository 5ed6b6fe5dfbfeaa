// The promise to the user, checked without the converter's own code: what a
// sketch rebuilds from the statements, and what it must rebuild.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "source_reader.h"

namespace varnelle::test {

// The file's text as a sketch must rebuild it: everything from the first
// 0x1A on removed, CR LF and a lone CR written as LF, NUL bytes removed, and
// an LF after the last line if it has none.
std::string ExpectedRebuild(std::string_view fileBytes);

// What running the statements of the style in a sketch appends, read back
// the way a C compiler and sprintf read them; nothing when a statement is
// not of the style's form, would not compile, or would overflow the
// sketch's 4096-byte char buffer.
std::optional<std::string> RebuildFromStatements(const LineList& statements, int mode);

// What decoding the sketch text gives: each line (ended by LF, the last
// line also by the end of the text; blanks around it and CRs after it left
// out) read as a statement of either style, whose text may hold any byte
// but LF and ends in the \n escape, if any; nothing when a line is not such
// a statement.
std::optional<std::string> RebuildFromSketch(std::string_view sketch);
// The text a C++ compiler in its strictest dialect puts into the array that
// a progmem definition (head, literal lines, tail, each ended by LF)
// defines, up to its NUL; nothing when it would not compile, a trigraph
// would change it, a line is longer than decoding reads, or it holds a NUL
// of its own.
std::optional<std::string> RebuildFromProgmem(std::string_view definition);

}  // namespace varnelle::test
