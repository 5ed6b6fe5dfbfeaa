#include "peak_memory.h"

#include <fstream>

#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace varnelle::bench {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts KB
}

void ResetPeak() {
#ifdef __GLIBC__
    malloc_trim(0);  // what earlier runs freed is not this run's
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace varnelle::bench
