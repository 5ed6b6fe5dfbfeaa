#include "ordered_work.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace varnelle::flash {

namespace {

class OrderedRun {
public:
    OrderedRun(std::size_t count, const OrderedWork& work) : count_(count), work_(work) {}

    // One worker's loop: the next item not yet started, made, then taken
    // once every earlier item has been, or set aside until then.
    void Work(std::size_t worker) {
        for (std::size_t item = next_++; item < count_ && !stopped_; item = next_++) {
            work_.make(item, worker);
            std::unique_lock<std::mutex> lock(mutex_);
            while (!stopped_ && turn_ != item && !SetAside(item, worker)) {
                turnCame_.wait(lock);
            }
            if (stopped_) {
                return;
            }
            if (turn_ == item) {
                TakeFrom(worker);
            }
        }
    }

    bool Stopped() const { return stopped_; }

private:
    bool SetAside(std::size_t item, std::size_t worker) {
        if (!work_.setAside(item, worker)) {
            return false;
        }
        aside_.insert(item);
        return true;
    }

    // The due item from the worker, then those set aside that follow it.
    void TakeFrom(std::size_t worker) {
        bool going = work_.take(turn_++, worker);
        while (going && aside_.erase(turn_) == 1) {
            going = work_.take(turn_++, OrderedWork::kAside);
        }
        stopped_ = !going;
        turnCame_.notify_all();
    }

    const std::size_t count_;
    const OrderedWork& work_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable turnCame_;
    std::size_t turn_ = 0;         // the item to be taken next
    std::set<std::size_t> aside_;  // made and waiting for their turn
};

}  // namespace

std::size_t WorkerCount(std::size_t count) {
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(processors, count));
}

bool MakeInOrder(std::size_t count, std::size_t workers, const OrderedWork& work) {
    OrderedRun run(count, work);
    std::vector<std::thread> threads;
    for (std::size_t worker = 1; worker < workers; ++worker) {
        threads.emplace_back([&run, worker] { run.Work(worker); });
    }
    run.Work(0);  // this thread is worker 0
    for (std::thread& thread : threads) {
        thread.join();
    }
    return !run.Stopped();
}

}  // namespace varnelle::flash
