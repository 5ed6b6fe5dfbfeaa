// The bundle's files are made on several threads and taken in order; here
// items take uneven times, so that later ones are often ready first.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#include "ordered_work.h"

namespace varnelle::test {
namespace {

// Each worker's own slot holds its item until it is taken.
struct Taken {
    std::vector<std::size_t> items;
    bool slotsHeld = true;
};

Taken RunItems(std::size_t count, std::size_t workers, std::size_t stopAt, bool& finished) {
    std::vector<std::size_t> slots(workers);
    Taken taken;
    const auto make = [&slots](std::size_t item, std::size_t worker) {
        std::this_thread::sleep_for(std::chrono::microseconds((item * 7919) % 13 * 100));
        slots[worker] = item;
    };
    const auto take = [&](std::size_t item, std::size_t worker) {
        taken.slotsHeld = taken.slotsHeld && slots[worker] == item;
        taken.items.push_back(item);
        return item != stopAt;
    };
    finished = flash::MakeInOrder(count, workers, make, take);
    return taken;
}

TEST(OrderedWork, TakesEveryItemInOrderFromItsOwnWorkerWithAnyNumberOfWorkers) {
    for (const std::size_t workers : {1, 2, 3, 8}) {
        bool finished = false;
        const Taken taken = RunItems(40, workers, 40, finished);
        EXPECT_TRUE(finished) << workers;
        EXPECT_TRUE(taken.slotsHeld) << workers;
        std::vector<std::size_t> expected(40);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            expected[i] = i;
        }
        EXPECT_EQ(taken.items, expected) << workers;
    }
}

TEST(OrderedWork, StopsAtTheFirstItemRefusedAndTakesNoLaterOne) {
    for (const std::size_t workers : {1, 2, 8}) {
        bool finished = true;
        const Taken taken = RunItems(40, workers, 9, finished);
        EXPECT_FALSE(finished) << workers;
        ASSERT_EQ(taken.items.size(), 10u) << workers;
        EXPECT_EQ(taken.items.back(), 9u) << workers;
    }
}

TEST(OrderedWork, UsesNoMoreWorkersThanItemsOrProcessors) {
    EXPECT_EQ(flash::WorkerCount(0), 1u);
    EXPECT_EQ(flash::WorkerCount(1), 1u);
    EXPECT_EQ(flash::WorkerCount(1000), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace varnelle::test
