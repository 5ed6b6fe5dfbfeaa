// The bundle's files are made on several threads and taken in order; here
// items take uneven times, so that later ones are often ready first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <set>
#include <thread>
#include <vector>

#include "ordered_work.h"

namespace varnelle::test {
namespace {

// Each worker's own slot holds its item until it is taken or set aside;
// at most roomAside items are set aside at once.
struct ItemsRun {
    // Items in the order take was called for them; the tests compare this with 0, 1, 2 and on.
    std::vector<std::size_t> taken;
    // Stays true only while every setAside and take finds the item where the callbacks put it: in
    // that worker's slot, or once in the aside set.
    bool slotsHeld = true;
    // The largest size the aside set reached, checked against roomAside.
    std::size_t mostAside = 0;
    bool finished = false;
};

// All three callbacks share slots and aside through captured references. make sleeps (item * 7919)
// % 13 * 100 microseconds, so item 0 sleeps none, item 1 sleeps 200 and item 2 sleeps 400, and
// neighbours finish out of order.
ItemsRun RunItems(std::size_t count, std::size_t workers, std::size_t stopAt, std::size_t roomAside) {
    std::vector<std::size_t> slots(workers);
    std::set<std::size_t> aside;
    ItemsRun run;
    flash::OrderedWork work;
    work.make = [&slots](std::size_t item, std::size_t worker) {
        std::this_thread::sleep_for(std::chrono::microseconds((item * 7919) % 13 * 100));
        slots[worker] = item;
    };
    work.setAside = [&](std::size_t item, std::size_t worker) {
        // A full aside set refuses, so with roomAside 0 every setAside returns false.
        if (aside.size() == roomAside) {
            return false;
        }
        run.slotsHeld = run.slotsHeld && slots[worker] == item;
        aside.insert(item);
        run.mostAside = std::max(run.mostAside, aside.size());
        return true;
    };
    work.take = [&](std::size_t item, std::size_t worker) {
        // erase returns 1 only when the item was set aside and not yet taken, so a second take of
        // it from kAside clears slotsHeld.
        if (worker == flash::OrderedWork::kAside) {
            run.slotsHeld = run.slotsHeld && aside.erase(item) == 1;
        } else {
            run.slotsHeld = run.slotsHeld && slots[worker] == item;
        }
        run.taken.push_back(item);
        // Refusing stopAt is what ends a run early; with stopAt 40 and items 0 to 39, nothing is
        // refused.
        return item != stopAt;
    };
    run.finished = flash::MakeInOrder(count, workers, work);
    return run;
}

std::vector<std::size_t> FirstItems(std::size_t count) {
    std::vector<std::size_t> items(count);
    for (std::size_t i = 0; i < count; ++i) {
        items[i] = i;
    }
    return items;
}

TEST(OrderedWork, TakesEveryItemInOrderFromWhereItWasMadeOrSetAside) {
    for (const std::size_t workers : {1, 2, 3, 8}) {
        for (const std::size_t roomAside : {0, 1, 5}) {
            const ItemsRun run = RunItems(40, workers, 40, roomAside);
            EXPECT_TRUE(run.finished) << workers << " " << roomAside;
            EXPECT_TRUE(run.slotsHeld) << workers << " " << roomAside;
            EXPECT_LE(run.mostAside, roomAside) << workers;
            EXPECT_EQ(run.taken, FirstItems(40)) << workers << " " << roomAside;
        }
    }
}

TEST(OrderedWork, StopsAtTheFirstItemRefusedAndTakesNoLaterOne) {
    for (const std::size_t workers : {1, 2, 8}) {
        // With stopAt 9, item 9 is still taken before its take refuses, so ten items are expected.
        const ItemsRun run = RunItems(40, workers, 9, 3);
        EXPECT_FALSE(run.finished) << workers;
        EXPECT_EQ(run.taken, FirstItems(10)) << workers;
    }
}

TEST(OrderedWork, UsesNoMoreWorkersThanItemsOrProcessors) {
    EXPECT_EQ(flash::WorkerCount(0), 1u);
    EXPECT_EQ(flash::WorkerCount(1), 1u);
    // WorkerCount(0) still gives one worker; a large count is capped by hardware_concurrency,
    // counted as at least one.
    EXPECT_EQ(flash::WorkerCount(1000), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace varnelle::test
