#include "uno_fit_check.h"

#include "line_converter.h"

namespace varnelle::cli {

namespace {

// The largest pages of a realistic mix that an ATmega328P rebuilt
// correctly in simavr (bench/what_fits.sh, the README's table: 852 and 834
// bytes), rounded down to 50 bytes: the string literals and the page built
// from them share its 2 KB of RAM.
constexpr std::size_t kUnoStringLimit = 850;
constexpr std::size_t kUnoCharLimit = 800;

}  // namespace

UnoFitCheck::UnoFitCheck(int mode)
    : limit_(mode == kConvertChar ? kUnoCharLimit : kUnoStringLimit),
      decoder_(
          [this](std::string_view text) {
              rebuilt_ += text.size();
              return true;
          },
          true) {}

// The decoder hands its text on in big chunks, so it reads at most about
// one chunk's worth past the limit.
void UnoFitCheck::Look(std::string_view statements) {
    if (rebuilt_ <= limit_) {
        decoder_.Feed(statements);
    }
}

bool UnoFitCheck::TooBig() {
    if (!finished_) {
        finished_ = true;
        decoder_.Finish();
    }
    return rebuilt_ > limit_;
}

}  // namespace varnelle::cli
