// Running code with each kind of vector step this processor has, so that
// tests cover every kind, the plain loops among them.
#pragma once

#include <string>
#include <vector>

#include "vector/vector_steps.h"

namespace varnelle::test {

// No better kind than the given one while it lives; the best again after.
class VectorKindLimit {
public:
    explicit VectorKindLimit(vector::Kind most) { vector::UseAtMost(most); }
    ~VectorKindLimit() { vector::UseAtMost(vector::BestKind()); }
    VectorKindLimit(const VectorKindLimit&) = delete;
    VectorKindLimit& operator=(const VectorKindLimit&) = delete;
};

// The plain loops and every kind of step this build and processor have.
inline std::vector<vector::Kind> AvailableVectorKinds() {
    std::vector<vector::Kind> kinds;
    for (const vector::Kind kind : {vector::Kind::kPlain, vector::Kind::kAvx2}) {
        if (kind <= vector::BestKind()) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

using vector::NameOf;

}  // namespace varnelle::test
