/*
 * Builds the text in two passes: sizes first, each selected entry plus its LF, so that one reserve
 * covers all the appends.
 */
#include "clipboard_export.h"

namespace varnelle {

std::string JoinSelectedLines(const LineList& entries, const std::vector<bool>& selected) {
    // A selected shorter than entries leaves the rest unselected.
    auto isSelected = [&selected](std::size_t i) { return i < selected.size() && selected[i]; };
    std::size_t size = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        size += isSelected(i) ? entries[i].size() + 1 : 0;
    }
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (isSelected(i)) {
            text += entries[i];
            text += '\n';
        }
    }
    return text;
}

}  // namespace varnelle
