#include "source_line_splitter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace varnelle {

namespace {

constexpr char kEndOfData = 0x1A;

// Looked up, not compared three times: the scan passes every byte of a
// page, and the comparisons cost the progmem style a tenth of its time.
constexpr std::array<bool, 256> MakeLineStops() {
    std::array<bool, 256> stops{};
    stops['\n'] = stops['\r'] = stops['\0'] = true;
    return stops;
}
constexpr std::array<bool, 256> kLineStops = MakeLineStops();

bool IsLineStop(char byte) {
    return kLineStops[static_cast<unsigned char>(byte)];
}

}  // namespace

SourceLineSplitter::SourceLineSplitter(EntryHandler take, WholeLinesHandler takeWholeLines)
    : take_(std::move(take)), takeWholeLines_(std::move(takeWholeLines)) {
    entry_.reserve(kMaxEntry);
}

void SourceLineSplitter::Feed(std::string_view rawBytes) {
    if (ended_ || rawBytes.empty()) {
        return;
    }
    const char* text = rawBytes.data();
    const char* end = text + rawBytes.size();
    if (const void* endOfData = std::memchr(text, kEndOfData, rawBytes.size())) {
        end = static_cast<const char*>(endOfData);
        ended_ = true;
    }
    if (afterCr_ && text < end && *text == '\n') {
        ++text;
    }
    afterCr_ = false;
    while (text < end) {
        if (takeWholeLines_ && entry_.empty()) {
            text += takeWholeLines_(std::string_view(text, static_cast<std::size_t>(end - text)));
            if (text == end) {
                break;
            }
        }
        const char* stop = std::find_if(text, end, IsLineStop);
        if (stop == end) {
            Append(text, end);
            break;
        }
        const std::size_t runLength = static_cast<std::size_t>(stop - text);
        if (*stop == '\0') {
            Append(text, stop);
        } else if (entry_.empty() && runLength < kMaxEntry) {
            take_(std::string_view(text, runLength), true);  // a whole line, handed on where it lies
        } else {
            Append(text, stop);
            EndLine();
        }
        text = stop + 1;
        if (*stop == '\r') {
            if (text == end) {
                afterCr_ = !ended_;
            } else if (*text == '\n') {
                ++text;
            }
        }
    }
}

void SourceLineSplitter::Finish() {
    if (!entry_.empty()) {
        EndLine();
    }
    afterCr_ = false;
}

// A full entry is held until more text comes, so that the last one of the
// data can still end its line.
void SourceLineSplitter::Append(const char* begin, const char* end) {
    while (begin < end) {
        if (entry_.size() == kMaxEntry) {
            Emit(false);
        }
        const std::size_t count = std::min(kMaxEntry - entry_.size(), static_cast<std::size_t>(end - begin));
        entry_.append(begin, count);
        begin += count;
    }
}

// A full entry never ends a line: with its line feed it would take 4096
// bytes and its NUL one more, past a sketch's 4096-byte char buffer. An
// empty entry after it ends the line instead.
void SourceLineSplitter::EndLine() {
    if (entry_.size() == kMaxEntry) {
        Emit(false);
    }
    Emit(true);
}

void SourceLineSplitter::Emit(bool endsLine) {
    take_(entry_, endsLine);
    entry_.clear();
}

}  // namespace varnelle
