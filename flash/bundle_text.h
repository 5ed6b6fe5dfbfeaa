#pragma once

#include <string>
#include <vector>

namespace varnelle::flash {

// One file as the bundle header holds it.
struct BundleAsset {
    std::string urlPath;
    std::string type;  // the Content-Type header's value
    std::string data;  // the bytes as served
    bool gzip = false;
    std::string etag;  // quoted
};

// What a header holds beside its assets.
struct BundleShape {
    std::string prefix;  // PREFIX_assets, PREFIX_asset_count, PREFIX_find, PREFIX_serve
    bool spa = false;    // a path that matches nothing and has no extension gives /index.html
};

// The header: the shared serving code, the assets' data, paths, types and
// ETags in a namespace of the prefix's own, the table, and the prefix's find
// and serve functions.
std::string BundleText(const BundleShape& shape, const std::vector<BundleAsset>& assets);

// The bytes the bundle puts in an AVR board's flash, to be read there with
// near pointers.
unsigned long AvrFlashBytes(const std::vector<BundleAsset>& assets);

}  // namespace varnelle::flash
