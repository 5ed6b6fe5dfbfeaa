#pragma once

namespace varnelle::bench {

// The most memory the process has held at once so far, in MB (ru_maxrss).
double PeakMegabytes();

// Starts the peak over from what the process holds now, where Linux allows
// it (/proc/self/clear_refs); elsewhere the peak stays the process's own.
void ResetPeak();

}  // namespace varnelle::bench
