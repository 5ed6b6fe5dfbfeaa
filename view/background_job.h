// BackgroundJob: one piece of work done on a thread of its own, so that the
// window keeps answering while a big file is read, converted or packed.
// The window looks at it on a timer: how far it has come, whether it has
// ended. Stopping it lets the window go on at once; the work sees the
// request at its next look and ends by itself, and what it made is
// dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// What the work and the window share while it runs.
struct JobProgress {
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};  // 0 while not known
    std::atomic<bool> stopRequested{false};

    bool StopRequested() const { return stopRequested.load(std::memory_order_relaxed); }
};

class BackgroundJob {
public:
    using Work = std::function<void(JobProgress& progress)>;

    BackgroundJob() = default;
    // A work still running is asked to stop and left to end by itself.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs work on a new thread; false when one runs already or no thread
    // can be made. What the work makes it keeps in what it shares with the
    // caller, who reads it once HasEnded() says so.
    bool Start(Work work);
    // Started and not stopped.
    bool IsRunning() const { return m_state != nullptr; }
    // The work has returned: what it made can be read.
    bool HasEnded() const;
    // Forgets the work, asking it to stop if it still runs.
    void Stop();

    std::uint64_t Done() const;
    std::uint64_t Total() const;

private:
    struct State {
        JobProgress progress;
        std::atomic<bool> ended{false};
    };
    std::shared_ptr<State> m_state;
};
