// Progress as the status bar words it.
#pragma once

#include <algorithm>
#include <cstdint>

// How far done has come of total, in whole percent; 0 while total is not
// known.
inline std::uint64_t PercentOf(std::uint64_t done, std::uint64_t total) {
    return total > 0 ? std::min(done, total) * 100 / total : 0;
}
