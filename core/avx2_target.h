#pragma once

// The instructions the AVX2 block steps are compiled for; the processor
// is asked for each before they run.
#ifdef _MSC_VER
#define VARNELLE_AVX2_TARGET
#else
#define VARNELLE_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2,popcnt")))
#endif
