#pragma once

#include <cstdint>
#include <string_view>

namespace varnelle::flash {

// 64-bit FNV-1a: quick, and the same on every system. Any one byte changed
// changes it; it is no defence against someone who means to collide.
constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325u;

inline std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = kFnvStart) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    return hash;
}

}  // namespace varnelle::flash
