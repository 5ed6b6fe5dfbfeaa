/*
 * Gathers text in one buffer and hands it to write_ a chunk at a time. Once a write fails, Flush
 * drops text without calling write_ again.
 */
#include "chunk_writer.h"

#include <utility>

namespace varnelle {

ChunkWriter::ChunkWriter(Write write) : write_(std::move(write)), buffer_(new char[kChunkSize]), size_(kChunkSize) {}

char* ChunkWriter::MakeRoom(std::size_t size) {
    // Emptying first lets reset drop no text.
    Flush();
    if (size > size_) {
        buffer_.reset(new char[size]);
        size_ = size;
    }
    return buffer_.get();
}

bool ChunkWriter::Flush() {
    if (used_ > 0 && !failed_) {
        failed_ = !write_(std::string_view(buffer_.get(), used_));
    }
    used_ = 0;
    return !failed_;
}

}  // namespace varnelle
