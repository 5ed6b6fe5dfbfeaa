#pragma once

// Converting or decoding a page on several threads at once. The page is
// cut into segments after a line feed; each segment is fed to a core of
// its own, and their outputs are written in the order of the page, so the
// result is the same bytes as one core fed the whole page.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "input_file.h"

namespace varnelle::cli {

using SegmentWrite = std::function<bool(std::string_view chunk)>;

// The core that takes one segment: whole lines, only the page's last
// segment may end without a line feed.
class SegmentCore {
public:
    virtual ~SegmentCore() = default;
    // False once it has stopped: a write failed, or a line was refused.
    virtual bool Feed(std::string_view bytes) = 0;
    virtual bool Finish() = 0;
    // The page ended within the segment (at an end-of-file byte).
    virtual bool PageEnded() const { return false; }
    // The lines it has taken, and the one (from 1) that it refused, 0 for none.
    virtual std::size_t LinesTaken() const { return 0; }
    virtual std::size_t RefusedLine() const { return 0; }
};

using MakeSegmentCore = std::function<std::unique_ptr<SegmentCore>(SegmentWrite write)>;

// Feeds the whole input to cores made by make, on a thread for each
// processor the process may run on (a few at most), their outputs to
// write in order. Returns the line of the page (from 1) that a core
// refused, 0 for none; reading and writing errors are left in the input
// and with the writer.
std::size_t PumpSegments(InputFile& input, const MakeSegmentCore& make, const SegmentWrite& write);

}  // namespace varnelle::cli
