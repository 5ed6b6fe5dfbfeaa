/*
 * Picks, once at start, the best vector kind that this build and processor run, and keeps the kind
 * in use, which UseAtMost can lower but never raise above the best. Each step calls its AVX2
 * version only while that kind is in use; otherwise it returns 0, so the plain loops take every
 * byte. A build without VARNELLE_VECTOR always reports the plain kind.
 */
#include "vector_steps.h"

#include <atomic>

#ifdef VARNELLE_VECTOR
#include "avx2/avx2_steps.h"
#endif

#if defined(VARNELLE_VECTOR) && defined(_MSC_VER)
#include <immintrin.h>
#include <intrin.h>
#endif

namespace varnelle::vector {

namespace {

#ifdef VARNELLE_VECTOR

// The AVX2 steps use BMI, BMI2 and POPCNT besides, and need the system
// saving the wide registers.
#ifdef _MSC_VER
bool ProcessorHasAvx2() {
    int info[4];
    __cpuid(info, 1);
    // The wide registers are saved when leaf 1 reports OSXSAVE and XCR0 has both the SSE and AVX
    // state bits (0x6) set.
    const bool systemSavesRegisters = (info[2] & (1 << 27)) != 0 && (_xgetbv(0) & 0x6) == 0x6;
    const bool popcnt = (info[2] & (1 << 23)) != 0;
    __cpuidex(info, 7, 0);
    const bool avx2 = info[1] & (1 << 5), bmi = info[1] & (1 << 3), bmi2 = info[1] & (1 << 8);
    return systemSavesRegisters && popcnt && avx2 && bmi && bmi2;
}
#else
bool ProcessorHasAvx2() {
    // The features are read once the processor was asked, whatever runs
    // before this in the program's start.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}
#endif

Kind FindBestKind() {
    return ProcessorHasAvx2() ? Kind::kAvx2 : Kind::kPlain;
}

#else

Kind FindBestKind() {
    return Kind::kPlain;
}

#endif

// Declared before kindInUse, so it is set first within this file's start-up and kindInUse starts
// at the best kind.
const Kind kBestKind = FindBestKind();
std::atomic<Kind> kindInUse{kBestKind};

[[maybe_unused]] bool Avx2InUse() {
    // Relaxed order suffices, as only the kind itself is read and no other data is published with
    // it.
    return kindInUse.load(std::memory_order_relaxed) == Kind::kAvx2;
}

}  // namespace

Kind BestKind() {
    return kBestKind;
}

void UseAtMost(Kind most) {
    // Kinds are ordered plainest first, so the smaller wins: asking for kAvx2 on a processor whose
    // best is kPlain stores kPlain.
    kindInUse.store(most < kBestKind ? most : kBestKind, std::memory_order_relaxed);
}

const char* NameOf(Kind kind) {
    return kind == Kind::kAvx2 ? "avx2" : "plain";
}

#ifdef VARNELLE_VECTOR

std::size_t EscapeEntry(char*& out, std::string_view entry, bool doublesPercent) {
    return Avx2InUse() ? avx2::EscapeEntry(out, entry, doublesPercent) : 0;
}

std::size_t ConvertWholeLines(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                              const LineFrame& frame) {
    return Avx2InUse() ? avx2::ConvertWholeLines(out, outEnd, text, maxLine, frame) : 0;
}

std::size_t DecodeStatements(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                             const StatementFrame (&frames)[2], std::size_t& lines) {
    return Avx2InUse() ? avx2::DecodeStatements(out, outEnd, text, longestLine, frames, lines) : 0;
}

#else

// Without vector steps each returns 0 and leaves out and its other outputs untouched.
std::size_t EscapeEntry(char*&, std::string_view, bool) {
    return 0;
}

std::size_t ConvertWholeLines(char*&, char*, std::string_view, std::size_t, const LineFrame&) {
    return 0;
}

std::size_t DecodeStatements(char*&, char*, std::string_view, std::size_t, const StatementFrame (&)[2],
                             std::size_t&) {
    return 0;
}

#endif

}  // namespace varnelle::vector
