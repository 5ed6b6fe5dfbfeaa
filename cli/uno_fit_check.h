#pragma once

#include <cstddef>
#include <string_view>

#include "page_decoder.h"

namespace varnelle::cli {

// Watches the String or char statements as they are written and tells
// whether the page they rebuild is bigger than an Arduino Uno rebuilds in
// that style (its 2 KB of RAM hold the statements' text and the page
// built from it). Only the start of the output is read: the check ends
// once the page is known to be too big.
class UnoFitCheck {
public:
    explicit UnoFitCheck(int mode);

    void Look(std::string_view statements);
    // Once all statements were looked at.
    bool TooBig();
    // The largest page, in bytes, that an Uno rebuilds in the style.
    std::size_t Limit() const { return limit_; }

private:
    std::size_t limit_;
    std::size_t rebuilt_ = 0;
    bool finished_ = false;
    PageDecoder decoder_;
};

}  // namespace varnelle::cli
