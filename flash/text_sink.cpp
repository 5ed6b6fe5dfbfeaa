#include "text_sink.h"

#include "byte_list.h"

namespace varnelle::flash {

TextSink AppendTo(std::string& text) {
    return [&text](std::string_view piece) {
        text += piece;
        return true;
    };
}

bool WriteByteList(const TextSink& sink, std::string_view bytes) {
    constexpr std::size_t kPiece = kByteListLineBytes * 4096;
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        text.clear();
        AppendByteList(text, bytes.substr(at, kPiece));
        if (!sink(text)) {
            return false;
        }
    }
    return true;
}

}  // namespace varnelle::flash
