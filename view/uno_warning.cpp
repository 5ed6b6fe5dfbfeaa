#include "uno_warning.h"

#include <cstddef>
#include <optional>
#include <string>

#include "framework/base/resource_message.h"
#include "convert_style.h"
#include "line_converter.h"
#include "varnelle_messages.h"
#include "statement_decoder.h"

namespace {

// The largest page, in bytes, that an Uno rebuilds in the style, as the
// converter's check counts it; none for a mode that is no statement style.
std::optional<std::size_t> UnoLimit(int mode) {
    if (mode != varnelle::kConvertString && mode != varnelle::kConvertChar)
        return std::nullopt;
    return varnelle::StyleOf(static_cast<varnelle::ConvertMode>(mode)).unoLimit;
}

std::string StyleName(int mode) {
    return std::string(varnelle::StyleOf(static_cast<varnelle::ConvertMode>(mode)).shownName);
}

// The bytes the selected statements add to the page, counted until they
// pass limit: the figure is small, so only the first statements are read.
std::size_t RebuiltBytesPast(const varnelle::LineList& statements, const std::vector<bool>& selected,
                             std::size_t limit) {
    std::size_t rebuilt = 0;
    std::string text;
    for (std::size_t i = 0; i < statements.size() && i < selected.size() && rebuilt <= limit; ++i) {
        if (!selected[i])
            continue;
        text.resize(statements[i].size());
        if (const char* end = varnelle::DecodeStatement(text.data(), statements[i]))
            rebuilt += static_cast<std::size_t>(end - text.data());
    }
    return rebuilt;
}

}  // namespace

CString UnoWarning(const varnelle::LineList& statements, const std::vector<bool>& selected, int mode) {
    const std::optional<std::size_t> limit = UnoLimit(mode);
    if (!limit)
        return CString();
    if (RebuiltBytesPast(statements, selected, *limit) <= *limit)
        return CString();
    return FormatResourceMessage(MSG_UNO_TOO_BIG, {StyleName(mode).c_str(), std::to_string(*limit).c_str()});
}
