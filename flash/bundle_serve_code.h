#pragma once

namespace varnelle::flash {

// bundle_serve.h as text, made at build time: the code each bundle carries.
extern const char kBundleServeCode[];

}  // namespace varnelle::flash
