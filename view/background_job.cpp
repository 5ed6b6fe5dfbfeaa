#include "background_job.h"

#include <windows.h>
#include <process.h>

#include <utility>

namespace {

// What the new thread runs: the work and the state it shares; the thread
// keeps the state alive for as long as it runs, also when the window has
// forgotten the work.
template <class State, class Work>
struct ThreadStart {
    std::shared_ptr<State> state;
    Work work;

    static unsigned __stdcall Run(void* parameter) {
        std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
        start->work(start->state->progress);
        start->state->ended.store(true, std::memory_order_release);
        return 0;
    }
};

}  // namespace

BackgroundJob::~BackgroundJob() {
    Stop();
}

bool BackgroundJob::Start(Work work) {
    if (m_state)
        return false;
    using Start = ThreadStart<State, Work>;
    auto state = std::make_shared<State>();
    auto* start = new Start{state, std::move(work)};
    // The work keeps its data on the heap; a small stack spares the memory a
    // whole default one would take.
    constexpr unsigned kStackBytes = 256 * 1024;
    const uintptr_t thread =
        ::_beginthreadex(nullptr, kStackBytes, &Start::Run, start, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread) {
        delete start;
        return false;
    }
    ::CloseHandle(reinterpret_cast<HANDLE>(thread));
    m_state = std::move(state);
    return true;
}

bool BackgroundJob::HasEnded() const {
    return m_state && m_state->ended.load(std::memory_order_acquire);
}

void BackgroundJob::Stop() {
    if (m_state)
        m_state->progress.stopRequested.store(true, std::memory_order_relaxed);
    m_state.reset();
}

std::uint64_t BackgroundJob::Done() const {
    return m_state ? m_state->progress.done.load(std::memory_order_relaxed) : 0;
}

std::uint64_t BackgroundJob::Total() const {
    return m_state ? m_state->progress.total.load(std::memory_order_relaxed) : 0;
}
