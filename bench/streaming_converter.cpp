#include "streaming_converter.h"

#include <algorithm>
#include <vector>

#include "line_converter.h"
#include "source_reader.h"

namespace varnelle::bench {

namespace {

// Small enough that the buffer's memory is touched for the first time only
// briefly, big enough that write is called rarely.
constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace

bool ConvertPageStreaming(const std::string& pagePath, int mode,
                          const std::function<bool(std::string_view chunk)>& write) {
    std::vector<char> buffer(kChunkSize);
    std::size_t used = 0;
    bool written = true;
    const bool read = ForEachSourceLine(pagePath, [&](std::string_view entry, bool endsLine) {
        const std::size_t room = ConvertedLineBound(entry.size()) + 1;
        if (buffer.size() - used < room) {
            written = written && write(std::string_view(buffer.data(), used));
            used = 0;
            buffer.resize(std::max(buffer.size(), room));
        }
        char* end = WriteConvertedLine(buffer.data() + used, entry, mode, endsLine);
        if (end) {
            *end++ = '\n';
            used = static_cast<std::size_t>(end - buffer.data());
        }
    });
    return read && written && write(std::string_view(buffer.data(), used));
}

}  // namespace varnelle::bench
