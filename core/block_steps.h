#pragma once

// The block steps of each instruction set, behind the functions of
// byte_shuffle.h, which choose among them. Each takes what byte_shuffle.h
// says of the function of its name; there are none but on x86-64.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line_frames.h"

#if defined(__x86_64__) || defined(_M_X64)
#define VARNELLE_BLOCK_STEPS 1

namespace varnelle::ssse3 {

std::size_t EscapeInBlocks(char*& out, std::string_view entry, bool doublesPercent);
std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame);
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines);
std::size_t DropBytes(char*& out, const char* in, std::size_t size, std::uint64_t dropped);

}  // namespace varnelle::ssse3

// 32 bytes to a register (AVX2, with BMI and POPCNT).
namespace varnelle::avx2 {

std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame);
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines);

}  // namespace varnelle::avx2

// Sixty-four bytes to a register, and bytes gathered by a bit mask in one
// step (AVX-512 with its byte instructions).
namespace varnelle::avx512 {

std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame);
std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines);

}  // namespace varnelle::avx512

#endif
