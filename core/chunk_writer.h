#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace varnelle {

// Hands written text on in big chunks, so that a streamed page costs few
// write calls and stays out of memory. Text is written straight into the
// buffer: Room gives a place for up to that many bytes, Commit ends what was
// written there.
class ChunkWriter {
public:
    using Write = std::function<bool(std::string_view chunk)>;

    // Small enough to stay in the processor's cache with the block being read.
    static constexpr std::size_t kChunkSize = 64 * 1024;

    explicit ChunkWriter(Write write);

    char* Room(std::size_t size) {
        return size_ - used_ >= size ? buffer_.get() + used_ : MakeRoom(size);
    }
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
    void Append(std::string_view text) { Commit(std::copy(text.begin(), text.end(), Room(text.size()))); }

    // Calls write(out, outEnd, rest) on the text not yet taken, with room
    // bytes at least at out, as long as it writes at out, moves out past
    // what it wrote and takes some of the text; returns how much was taken.
    template <typename Writer>
    std::size_t WriteWhileTaken(std::string_view text, std::size_t room, Writer write) {
        std::size_t taken = 0;
        while (taken < text.size()) {
            char* out = Room(room);
            const std::size_t took = write(out, RoomEnd(), text.substr(taken));
            Commit(out);
            if (took == 0) {
                break;
            }
            taken += took;
        }
        return taken;
    }

    // Hands on what is held; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }

private:
    char* RoomEnd() { return buffer_.get() + size_; }
    char* MakeRoom(std::size_t size);

    Write write_;
    // Left unset until written, as every byte of it is written before it
    // is handed on.
    std::unique_ptr<char[]> buffer_;
    std::size_t size_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace varnelle
