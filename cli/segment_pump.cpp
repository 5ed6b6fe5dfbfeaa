#include "segment_pump.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "processor_places.h"

namespace varnelle::cli {

namespace {

// Small enough that a segment and what it is turned into stay in the
// processor's cache.
constexpr std::size_t kSegmentSize = 64 * 1024;
// The reading and the turn before are mostly let go of soon: looking again
// for about the time of a few system calls costs less than going to sleep
// and being woken.
constexpr int kLooksBeforeSleep = 20000;
constexpr unsigned kMostThreads = 4;

template <typename Ready>
bool LookAgainBriefly(Ready ready) {
    for (int look = 0; look < kLooksBeforeSleep; ++look) {
        if (ready()) {
            return true;
        }
    }
    return false;
}

class SegmentPump {
public:
    SegmentPump(InputFile& input, const MakeSegmentCore& make, const SegmentWrite& write)
        : input_(input), make_(make), write_(write) {}

    std::size_t Run();

private:
    struct Segment {
        std::size_t number;
        std::size_t size;
        // No line feed in a whole segment: the line goes on past it.
        bool longLine;
    };

    void Work();
    Segment TakeSegment(std::vector<char>& block);
    void FeedSegment(std::vector<char>& block, const Segment& segment, std::unique_lock<std::mutex>& reading);
    std::unique_lock<std::mutex> TakeReading();
    std::size_t Fill(std::vector<char>& block, std::size_t from);
    bool StreamLongLine(SegmentCore& core, std::vector<char>& block);
    bool WaitForTurn(std::size_t segment);
    void EndTurn(std::size_t segment, const SegmentCore& core, bool going);

    InputFile& input_;
    const MakeSegmentCore& make_;
    const SegmentWrite& write_;

    // Reading: one thread at a time takes the next segment.
    std::mutex reading_;
    std::string carried_;
    bool inputDone_ = false;
    std::size_t nextSegment_ = 0;

    // Writing: each segment's output waits for the segments before it.
    std::mutex turns_;
    std::condition_variable turnEnded_;
    std::atomic<std::size_t> turn_{0};
    std::size_t linesBefore_ = 0;
    std::size_t refusedLine_ = 0;
    // Set once a segment has stopped the page: what follows is not written.
    std::atomic<bool> stopped_{false};
};

// A thread for each processor the process may run on, as the segments
// keep each one busy; a few at most, as reading and writing take turns.
// Each is kept on a processor of its own: left to the system, two were
// seen to share one processor for much of a page while another stood
// idle, which took twice the time.
std::size_t SegmentPump::Run() {
    const std::vector<int> processors = AllowedProcessors();
    const unsigned known = processors.empty() ? std::thread::hardware_concurrency()
                                              : static_cast<unsigned>(processors.size());
    const unsigned threads = std::min(std::max(known, 1U), kMostThreads);
    const bool keepApart = threads > 1 && processors.size() >= threads;
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([this, keepApart, processor = keepApart ? processors[i] : 0] {
                if (keepApart) {
                    KeepThreadOn(processor);
                }
                Work();
            });
        } catch (const std::system_error&) {
            break;  // Fewer threads do the same work.
        }
    }
    if (keepApart) {
        KeepThreadOn(processors[0]);
    }
    Work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return refusedLine_;
}

void SegmentPump::Work() {
    std::vector<char> block(kSegmentSize);
    for (;;) {
        std::unique_lock<std::mutex> reading = TakeReading();
        if ((inputDone_ && carried_.empty()) || stopped_) {
            return;
        }
        const Segment segment = TakeSegment(block);
        if (!segment.longLine) {
            reading.unlock();
        }
        FeedSegment(block, segment, reading);
    }
}

// The next segment read into block: the bytes carried from the one before,
// then as many more as fit, cut after the last line feed.
SegmentPump::Segment SegmentPump::TakeSegment(std::vector<char>& block) {
    std::memcpy(block.data(), carried_.data(), carried_.size());
    const std::size_t size = Fill(block, carried_.size());
    const std::size_t lastLineFeed = std::string_view(block.data(), size).rfind('\n');
    const bool longLine = lastLineFeed == std::string_view::npos && !inputDone_;
    const std::size_t cut = inputDone_ || longLine ? size : lastLineFeed + 1;
    carried_.assign(block.data() + cut, size - cut);
    return {nextSegment_++, cut, longLine};
}

// Feeds a segment to a core of its own, which writes in turn.
void SegmentPump::FeedSegment(std::vector<char>& block, const Segment& segment,
                              std::unique_lock<std::mutex>& reading) {
    bool writing = false;
    auto writeInTurn = [this, &segment, &writing](std::string_view chunk) {
        if (!writing) {
            writing = true;
            if (!WaitForTurn(segment.number)) {
                return false;
            }
        }
        return write_(chunk);
    };
    const std::unique_ptr<SegmentCore> core = make_(writeInTurn);
    bool going = core->Feed(std::string_view(block.data(), segment.size));
    // A line longer than a segment is taken as it comes: no other segment
    // can start before its end is read.
    if (segment.longLine) {
        going = going && StreamLongLine(*core, block);
        reading.unlock();
    }
    // A core that stopped is not finished: what it holds back is not written.
    going = going && core->Finish();
    if (!writing) {
        WaitForTurn(segment.number);
    }
    EndTurn(segment.number, *core, going);
}

std::unique_lock<std::mutex> SegmentPump::TakeReading() {
    std::unique_lock<std::mutex> reading(reading_, std::defer_lock);
    if (!LookAgainBriefly([&reading] { return reading.try_lock(); })) {
        reading.lock();
    }
    return reading;
}

// Reads into block from from on until it is full or the input ends; reads
// nothing once it has ended, as a terminal would wait for more.
std::size_t SegmentPump::Fill(std::vector<char>& block, std::size_t from) {
    std::size_t size = from;
    while (!inputDone_ && size < block.size()) {
        const std::size_t got = input_.Read(block.data() + size, block.size() - size);
        if (got == 0) {
            inputDone_ = true;
            break;
        }
        size += got;
    }
    return size;
}

// Feeds the rest of a line that filled a whole segment, up to its line
// feed; what follows that is carried to the next segment.
bool SegmentPump::StreamLongLine(SegmentCore& core, std::vector<char>& block) {
    while (!inputDone_ && !core.PageEnded()) {
        const std::size_t size = Fill(block, 0);
        const char* const lineFeed = static_cast<const char*>(std::memchr(block.data(), '\n', size));
        const std::size_t taken = lineFeed ? static_cast<std::size_t>(lineFeed + 1 - block.data()) : size;
        if (!core.Feed(std::string_view(block.data(), taken))) {
            return false;
        }
        if (lineFeed) {
            carried_.assign(block.data() + taken, size - taken);
            break;
        }
    }
    return true;
}

// Waits until the segments before this one are written; false when one of
// them stopped the page.
bool SegmentPump::WaitForTurn(std::size_t segment) {
    if (!LookAgainBriefly([this, segment] { return turn_.load() == segment; })) {
        std::unique_lock<std::mutex> turns(turns_);
        turnEnded_.wait(turns, [this, segment] { return turn_.load() == segment; });
    }
    return !stopped_;
}

void SegmentPump::EndTurn(std::size_t segment, const SegmentCore& core, bool going) {
    {
        std::lock_guard<std::mutex> turns(turns_);
        if (!stopped_) {
            if (core.RefusedLine() != 0) {
                refusedLine_ = linesBefore_ + core.RefusedLine();
            }
            linesBefore_ += core.LinesTaken();
            if (!going || core.PageEnded()) {
                stopped_ = true;
            }
        }
        turn_ = segment + 1;
    }
    turnEnded_.notify_all();
}

}  // namespace

std::size_t PumpSegments(InputFile& input, const MakeSegmentCore& make, const SegmentWrite& write) {
    SegmentPump pump(input, make, write);
    return pump.Run();
}

}  // namespace varnelle::cli
