#pragma once

#include <cstddef>
#include <functional>

namespace varnelle::flash {

// How many workers to use for count items: the machine's processors, at
// most one for each item, at least one.
std::size_t WorkerCount(std::size_t count);

// Items 0 to count - 1, each made by make on one of workers threads and
// then handed to take one at a time, in order, so that the result is the
// same as made one after another. Both get the item's index and the
// worker's number (below workers), so that each worker keeps buffers of its
// own: a worker holds its item until take has had it. A false from take
// stops the work: no later item is taken, and it returns false.
bool MakeInOrder(std::size_t count, std::size_t workers, const std::function<void(std::size_t item, std::size_t worker)>& make,
                 const std::function<bool(std::size_t item, std::size_t worker)>& take);

}  // namespace varnelle::flash
