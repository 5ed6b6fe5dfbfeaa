#include "chunk_writer.h"

#include <algorithm>
#include <utility>

namespace varnelle {

ChunkWriter::ChunkWriter(Write write, std::size_t chunkSize) : write_(std::move(write)), buffer_(chunkSize) {}

char* ChunkWriter::MakeRoom(std::size_t size) {
    Flush();
    buffer_.resize(std::max(buffer_.size(), size));
    return buffer_.data();
}

bool ChunkWriter::Flush() {
    if (used_ > 0 && !failed_) {
        failed_ = !write_(std::string_view(buffer_.data(), used_));
    }
    used_ = 0;
    return !failed_;
}

}  // namespace varnelle
