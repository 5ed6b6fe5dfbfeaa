/*
 * Writes a byte list a piece at a time. Each slice of kPiece input bytes is formatted into one
 * reused string and written before the next slice.
 */
#include "byte_list_output.h"

#include <string>

#include "c_literals.h"

namespace varnelle::cli {

bool WriteByteList(OutputFile& output, std::string_view bytes) {
    constexpr std::size_t kPiece = kByteListLineBytes * 4096;
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        text.clear();
        AppendByteList(text, bytes.substr(at, kPiece));
        if (!output.Write(text)) {
            return false;
        }
    }
    return true;
}

}  // namespace varnelle::cli
