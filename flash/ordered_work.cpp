#include "ordered_work.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace varnelle::flash {

namespace {

class OrderedWork {
public:
    OrderedWork(std::size_t count, const std::function<void(std::size_t, std::size_t)>& make,
                const std::function<bool(std::size_t, std::size_t)>& take)
        : count_(count), make_(make), take_(take) {}

    // One worker's loop: the next item not yet started, made, then taken
    // once every earlier item has been.
    void Work(std::size_t worker) {
        for (std::size_t item = next_++; item < count_ && !stopped_; item = next_++) {
            make_(item, worker);
            std::unique_lock<std::mutex> lock(mutex_);
            turnCame_.wait(lock, [this, item] { return turn_ == item || stopped_; });
            if (stopped_) {
                return;
            }
            stopped_ = !take_(item, worker);
            ++turn_;
            turnCame_.notify_all();
        }
    }

    bool Stopped() const { return stopped_; }

private:
    const std::size_t count_;
    const std::function<void(std::size_t, std::size_t)>& make_;
    const std::function<bool(std::size_t, std::size_t)>& take_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable turnCame_;
    std::size_t turn_ = 0;  // the item to be taken next
};

}  // namespace

std::size_t WorkerCount(std::size_t count) {
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(processors, count));
}

bool MakeInOrder(std::size_t count, std::size_t workers, const std::function<void(std::size_t, std::size_t)>& make,
                 const std::function<bool(std::size_t, std::size_t)>& take) {
    OrderedWork work(count, make, take);
    std::vector<std::thread> threads;
    for (std::size_t worker = 1; worker < workers; ++worker) {
        threads.emplace_back([&work, worker] { work.Work(worker); });
    }
    work.Work(0);  // this thread is worker 0
    for (std::thread& thread : threads) {
        thread.join();
    }
    return !work.Stopped();
}

}  // namespace varnelle::flash
