// Running code with each kind of block step this processor has, so that
// tests cover every kind, the plain loops among them.
#pragma once

#include <vector>

#include "byte_shuffle.h"

namespace varnelle::test {

// No better steps than the given ones while it lives; the best again after.
class BlockStepsLimit {
public:
    explicit BlockStepsLimit(BlockSteps most) { LimitBlockSteps(most); }
    ~BlockStepsLimit() { LimitBlockSteps(BestBlockSteps()); }
    BlockStepsLimit(const BlockStepsLimit&) = delete;
    BlockStepsLimit& operator=(const BlockStepsLimit&) = delete;
};

// The plain loops and every kind of step this processor has.
inline std::vector<BlockSteps> AvailableBlockSteps() {
    std::vector<BlockSteps> steps;
    for (const BlockSteps kind : {BlockSteps::kPlain, BlockSteps::kSsse3, BlockSteps::kAvx2, BlockSteps::kAvx512}) {
        if (kind <= BestBlockSteps()) {
            steps.push_back(kind);
        }
    }
    return steps;
}

inline const char* NameOf(BlockSteps steps) {
    switch (steps) {
    case BlockSteps::kSsse3:
        return "SSSE3";
    case BlockSteps::kAvx2:
        return "AVX2";
    case BlockSteps::kAvx512:
        return "AVX-512";
    default:
        return "plain";
    }
}

}  // namespace varnelle::test
