#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnelle::bench {

// Reads a page, converts every entry in the given style and hands the joined
// text (each line followed by LF) to write in chunks of up to 64 KB, as the
// entries are read, so that the page is never held whole. False when the
// page cannot be read or write fails.
bool ConvertPageStreaming(const std::string& pagePath, int mode,
                          const std::function<bool(std::string_view chunk)>& write);

}  // namespace varnelle::bench
