#include "processor_places.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace varnelle::cli {

#ifdef __linux__

std::vector<int> AllowedProcessors() {
    std::vector<int> processors;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return processors;
    }
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &allowed)) {
            processors.push_back(processor);
        }
    }
    // From the one the thread is on, so that runs started side by side, as
    // in a parallel build, keep to different ones.
    const auto here = std::find(processors.begin(), processors.end(), sched_getcpu());
    if (here != processors.end()) {
        std::rotate(processors.begin(), here, processors.end());
    }
    return processors;
}

void KeepThreadOn(int processor) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    sched_setaffinity(0, sizeof one, &one);
}

#else

std::vector<int> AllowedProcessors() {
    return {};
}

void KeepThreadOn(int) {}

#endif

}  // namespace varnelle::cli
