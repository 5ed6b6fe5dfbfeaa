#include "convert_style.h"

namespace varnelle {

// StyleOf indexes kStyles by mode, so each row must sit at its mode's place.
static_assert(StyleOf(kConvertString).mode == kConvertString && StyleOf(kConvertChar).mode == kConvertChar &&
                  StyleOf(kConvertProgmem).mode == kConvertProgmem,
              "the table is in the order of the modes");

// A linear search by command-line name.
const Style* FindStyle(std::string_view name) {
    for (const Style& style : kStyles) {
        if (style.name == name) {
            return &style;
        }
    }
    return nullptr;
}

}  // namespace varnelle
