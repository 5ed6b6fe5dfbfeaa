#pragma once

#include <cstddef>
#include <functional>

namespace varnelle::flash {

// How many workers to use for count items: the machine's processors, at
// most one for each item, at least one.
std::size_t WorkerCount(std::size_t count);

// What is done with items 0 to count - 1. Each is made by make on one of
// the workers' threads, in the worker's own buffers, and then handed to
// take one at a time, in order, so that the result is the same as made one
// after another. A worker whose item is not yet due asks setAside to keep
// it elsewhere, so that it can go on with the next; when that has no room,
// it waits. take gets kAside for an item that was set aside.
struct OrderedWork {
    static constexpr std::size_t kAside = static_cast<std::size_t>(-1);
    std::function<void(std::size_t item, std::size_t worker)> make;
    std::function<bool(std::size_t item, std::size_t worker)> setAside;
    std::function<bool(std::size_t item, std::size_t worker)> take;
};

// Does the work on workers threads (this one among them). A false from take
// stops it: no later item is taken, and it returns false. setAside and take
// are called one at a time.
bool MakeInOrder(std::size_t count, std::size_t workers, const OrderedWork& work);

}  // namespace varnelle::flash
