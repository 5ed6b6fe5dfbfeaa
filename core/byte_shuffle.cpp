/*
 * Finds, once during static initialization, the best instruction set this processor runs, and
 * sends each block-step call to the ssse3, avx2 or avx512 steps of the level in use, or returns 0
 * so the caller does all the work. The level in use sits in an atomic that LimitBlockSteps may
 * lower but never set above the best found, and each call reads it once with relaxed order.
 * Without x86-64 block steps every function takes nothing.
 */
#include "byte_shuffle.h"

#include <atomic>

#include "block_steps.h"

#ifdef _MSC_VER
#include <immintrin.h>
#include <intrin.h>
#endif

namespace varnelle {

#ifdef VARNELLE_BLOCK_STEPS

namespace {

// The AVX2 steps need BMI and POPCNT besides, the AVX-512 steps its byte
// instructions (BW, VL, VBMI, VBMI2) and BMI; both need the system saving
// the wide registers. Each processor says which it has.
#ifdef _MSC_VER
bool ProcessorHasSsse3() {
    // CPUID leaf 1 reports SSSE3 in bit 9 of ECX.
    int info[4];
    __cpuid(info, 1);
    return (info[2] & (1 << 9)) != 0;
}

bool ProcessorHasAvx2() {
    int info[4];
    __cpuid(info, 1);
    // OSXSAVE (ECX bit 27) plus XCR0 bits 1 and 2 (mask 0x6) mean the system saves the SSE and AVX
    // registers; without them the AVX2 steps would fault even on a processor that has AVX2.
    const bool systemSavesRegisters = (info[2] & (1 << 27)) != 0 && (_xgetbv(0) & 0x6) == 0x6;
    const bool popcnt = (info[2] & (1 << 23)) != 0;
    __cpuidex(info, 7, 0);
    const bool avx2 = info[1] & (1 << 5), bmi = info[1] & (1 << 3), bmi2 = info[1] & (1 << 8);
    return systemSavesRegisters && popcnt && avx2 && bmi && bmi2;
}

bool ProcessorHasAvx512Bytes() {
    int info[4];
    __cpuid(info, 1);
    // Mask 0xE6 adds XCR0 bits 5 to 7, the opmask and wide-register state that AVX-512 needs, to
    // the SSE and AVX bits.
    const bool systemSavesRegisters = (info[2] & (1 << 27)) != 0 && (_xgetbv(0) & 0xE6) == 0xE6;
    __cpuidex(info, 7, 0);
    const bool f = info[1] & (1 << 16), bw = info[1] & (1 << 30), vl = info[1] & (1U << 31);
    const bool bmi = info[1] & (1 << 3), bmi2 = info[1] & (1 << 8);
    const bool vbmi = info[2] & (1 << 1), vbmi2 = info[2] & (1 << 6);
    return systemSavesRegisters && f && bw && vl && bmi && bmi2 && vbmi && vbmi2;
}
#else
bool ProcessorHasSsse3() {
    return __builtin_cpu_supports("ssse3");
}

bool ProcessorHasAvx2() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}

bool ProcessorHasAvx512Bytes() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2");
}
#endif

// Each level is tried only when the plainer one is there. A processor with AVX2 but without the
// AVX-512 byte instructions gets kAvx2, and one without SSSE3 gets kPlain whatever else it has.
BlockSteps FindBestBlockSteps() {
    if (!ProcessorHasSsse3()) {
        return BlockSteps::kPlain;
    }
    if (!ProcessorHasAvx2()) {
        return BlockSteps::kSsse3;
    }
    return ProcessorHasAvx512Bytes() ? BlockSteps::kAvx512 : BlockSteps::kAvx2;
}

const BlockSteps kBestBlockSteps = FindBestBlockSteps();
// Starts at the best level, so calls made before any limit use the best steps.
std::atomic<BlockSteps> stepsInUse{kBestBlockSteps};

BlockSteps StepsInUse() {
    return stepsInUse.load(std::memory_order_relaxed);
}

}  // namespace

BlockSteps BestBlockSteps() {
    return kBestBlockSteps;
}

void LimitBlockSteps(BlockSteps most) {
    // Compares by the enum's declaration order, plainest lowest. Asking for kAvx512 on an
    // AVX2-only processor stores kAvx2, so no call runs steps the processor lacks.
    stepsInUse.store(most < kBestBlockSteps ? most : kBestBlockSteps, std::memory_order_relaxed);
}

std::size_t EscapeInBlocks(char*& out, std::string_view entry, bool doublesPercent) {
    // Escaping and dropping have only SSSE3 steps, so every better level uses those as well.
    return StepsInUse() >= BlockSteps::kSsse3 ? ssse3::EscapeInBlocks(out, entry, doublesPercent) : 0;
}

std::size_t ConvertWholeLinesInBlocks(char*& out, char* outEnd, std::string_view text, std::size_t maxLine,
                                      const LineFrame& frame) {
    switch (StepsInUse()) {
    case BlockSteps::kAvx512:
        return avx512::ConvertWholeLines(out, outEnd, text, maxLine, frame);
    case BlockSteps::kAvx2:
        return avx2::ConvertWholeLines(out, outEnd, text, maxLine, frame);
    case BlockSteps::kSsse3:
        return ssse3::ConvertWholeLines(out, outEnd, text, maxLine, frame);
    // kPlain: no bytes taken, and the caller converts all of the text itself.
    default:
        return 0;
    }
}

std::size_t DecodeStatementsInBlocks(char*& out, char* outEnd, std::string_view text, std::size_t longestLine,
                                     const StatementFrame (&frames)[2], std::size_t& lines) {
    switch (StepsInUse()) {
    case BlockSteps::kAvx512:
        return avx512::DecodeStatements(out, outEnd, text, longestLine, frames, lines);
    case BlockSteps::kAvx2:
        return avx2::DecodeStatements(out, outEnd, text, longestLine, frames, lines);
    case BlockSteps::kSsse3:
        return ssse3::DecodeStatements(out, outEnd, text, longestLine, frames, lines);
    default:
        return 0;
    }
}

std::size_t DropBytesInBlocks(char*& out, const char* in, std::size_t size, std::uint64_t dropped) {
    return StepsInUse() >= BlockSteps::kSsse3 ? ssse3::DropBytes(out, in, size, dropped) : 0;
}

#else

BlockSteps BestBlockSteps() {
    return BlockSteps::kPlain;
}

// With plain as the only level, there is nothing to limit.
void LimitBlockSteps(BlockSteps) {}

std::size_t EscapeInBlocks(char*&, std::string_view, bool) {
    return 0;
}

std::size_t ConvertWholeLinesInBlocks(char*&, char*, std::string_view, std::size_t, const LineFrame&) {
    return 0;
}

std::size_t DecodeStatementsInBlocks(char*&, char*, std::string_view, std::size_t, const StatementFrame (&)[2],
                                     std::size_t&) {
    return 0;
}

std::size_t DropBytesInBlocks(char*&, const char*, std::size_t, std::uint64_t) {
    return 0;
}

#endif

}  // namespace varnelle
