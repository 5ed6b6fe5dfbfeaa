/*
 * Builds the head line of a progmem definition and sorts sketch lines into head, literal and last
 * literal. A literal must start with the unindented opening and end with the closing, with any end
 * marker stripped first. The text between them is decoded into out, which moves only on success.
 */
#include "progmem_literal.h"

#include <algorithm>

#include "c_identifier.h"
#include "sketch_line.h"

namespace varnelle {

namespace {

constexpr const Style& kProgmem = StyleOf(kConvertProgmem);
// What a literal line starts with once the blanks before it are left aside.
constexpr std::string_view kOpening = kProgmem.prefix.substr(IndentSize(kProgmem));

bool IsHead(std::string_view line) {
    if (!StartsWith(line, kProgmem.headStart) || !EndsWith(line, kProgmem.headEnd)) {
        return false;
    }
    // Becomes 0 instead of wrapping when start and end overlap in a short line.
    const std::size_t nameSize =
        line.size() - std::min(line.size(), kProgmem.headStart.size() + kProgmem.headEnd.size());
    return IsCIdentifier(line.substr(kProgmem.headStart.size(), nameSize));
}

}  // namespace

std::string ProgmemHead(std::string_view name) {
    std::string head(kProgmem.headStart);
    head.append(name).append(kProgmem.headEnd).push_back('\n');
    return head;
}

ProgmemLine DecodeProgmemLine(char*& out, std::string_view line) {
    line = WithoutBlanksAround(line);
    if (IsHead(line)) {
        return ProgmemLine::kHead;
    }
    const bool last = EndsWith(line, kProgmem.end);
    if (last) {
        line.remove_suffix(kProgmem.end.size());
    }
    // The size test keeps opening and closing from overlapping, so the length below cannot wrap.
    if (!StartsWith(line, kOpening) || !EndsWith(line, kProgmem.closing) ||
        line.size() < kOpening.size() + kProgmem.closing.size()) {
        return ProgmemLine::kOther;
    }
    char* const end =
        ReadCStringText(out, line.substr(kOpening.size(), line.size() - kOpening.size() - kProgmem.closing.size()));
    if (!end) {
        return ProgmemLine::kOther;
    }
    out = end;
    return last ? ProgmemLine::kLastLiteral : ProgmemLine::kLiteral;
}

}  // namespace varnelle
