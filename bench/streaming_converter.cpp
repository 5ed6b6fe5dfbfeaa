#include "streaming_converter.h"

#include "line_converter.h"
#include "source_reader.h"

namespace varnelle::bench {

namespace {

constexpr std::size_t kChunkSize = 1 << 20;

}  // namespace

bool ConvertPageStreaming(const std::string& pagePath, int mode,
                          const std::function<bool(std::string_view chunk)>& write) {
    std::string text;
    text.reserve(2 * kChunkSize);
    bool written = true;
    const bool read = ForEachSourceLine(pagePath, CodePage::Current(), [&](std::string_view entry) {
        AppendConvertedLine(text, entry, mode);
        text += '\n';
        if (text.size() >= kChunkSize) {
            written = written && write(text);
            text.clear();
        }
    });
    return read && written && write(text);
}

}  // namespace varnelle::bench
