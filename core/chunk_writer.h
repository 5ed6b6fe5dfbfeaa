#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace varnelle {

// Hands written text on in big chunks, so that a streamed page costs few
// write calls and stays out of memory. Text is written straight into the
// buffer: Room gives a place for up to that many bytes, Commit ends what was
// written there.
class ChunkWriter {
public:
    using Write = std::function<bool(std::string_view chunk)>;

    ChunkWriter(Write write, std::size_t chunkSize);

    char* Room(std::size_t size) {
        return buffer_.size() - used_ >= size ? buffer_.data() + used_ : MakeRoom(size);
    }
    // The end of the room that Room gave.
    char* RoomEnd() { return buffer_.data() + buffer_.size(); }
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

    // Hands on what is held; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }

private:
    char* MakeRoom(std::size_t size);

    Write write_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace varnelle
