/*
 * Warns when the selected statements, decoded back to the page bytes they stand for, add up to
 * more than the style's unoLimit. Only the string and char modes are checked. Counting stops once
 * the sum passes the limit, so a large selection is never decoded in full.
 */
#include "uno_warning.h"

#include <cstddef>
#include <string>

#include "framework/base/resource_message.h"
#include "convert_style.h"
#include "line_converter.h"
#include "varnelle_messages.h"
#include "statement_decoder.h"

namespace {

// The bytes the selected statements add to the page, counted until they
// pass limit: the figure is small, so only the first statements are read.
std::size_t RebuiltBytesPast(const varnelle::LineList& statements, const std::vector<bool>& selected,
                             std::size_t limit) {
    std::size_t rebuilt = 0;
    std::string text;
    for (std::size_t i = 0; i < statements.size() && i < selected.size() && rebuilt <= limit; ++i) {
        if (!selected[i])
            continue;
        // DecodeStatement writes into a buffer as long as the statement and returns the end of the
        // bytes it wrote; a null result adds nothing to the count.
        text.resize(statements[i].size());
        if (const char* end = varnelle::DecodeStatement(text.data(), statements[i]))
            rebuilt += static_cast<std::size_t>(end - text.data());
    }
    return rebuilt;
}

}  // namespace

CString UnoWarning(const varnelle::LineList& statements, const std::vector<bool>& selected, int mode) {
    if (mode != varnelle::kConvertString && mode != varnelle::kConvertChar)
        return CString();
    const varnelle::Style& style = varnelle::StyleOf(static_cast<varnelle::ConvertMode>(mode));
    if (RebuiltBytesPast(statements, selected, style.unoLimit) <= style.unoLimit)
        return CString();
    return FormatResourceMessage(MSG_UNO_TOO_BIG,
                                 {std::string(style.shownName).c_str(), std::to_string(style.unoLimit).c_str()});
}
