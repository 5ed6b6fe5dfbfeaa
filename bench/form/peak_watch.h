// The most private memory the process holds while something runs, looked
// at every millisecond from a thread of its own, for the form's benchmarks.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>

inline size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

class PeakWatch {
public:
    PeakWatch() : m_thread([this] { Watch(); }) {}
    // The peak until now; the watch ends.
    size_t Stop() {
        m_stop = true;
        m_thread.join();
        return std::max(m_peak.load(), PrivateBytes());
    }

private:
    void Watch() {
        while (!m_stop) {
            m_peak = std::max(m_peak.load(), PrivateBytes());
            ::Sleep(1);
        }
    }
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_peak{0};
    std::thread m_thread;
};
