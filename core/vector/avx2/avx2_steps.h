#pragma once

// The AVX2 vector steps, each as vector_steps.h says of the function of its
// name. Compiled for AVX2 with BMI, BMI2 and POPCNT: call them only once the
// processor has said it has them.

#include <cstddef>
#include <string_view>

#include "../vector_steps.h"

namespace varnelle::vector::avx2 {

std::size_t EscapeEntry(char*& out, std::string_view entry, bool doublesPercent);
std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame);
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines);

}  // namespace varnelle::vector::avx2
