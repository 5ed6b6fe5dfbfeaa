// libFuzzer target for the bundle's serving code: any bytes as what a client
// sends, arriving in bursts on a clock that may wrap, to a client whose
// write may fail. The code reads no byte it was not given, writes at most
// one W5100 socket buffer at a time and nothing after a failed write,
// answers with a whole head whose Content-Length holds, or not at all, and
// returns once the request's time is up.
// The input: four bytes that set the client up, then what it sends.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
unsigned long g_now = 0;
}  // namespace

unsigned long millis() { return g_now; }

#include "bundle_serve.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

const unsigned char kPage[] = "<p>page</p>";
unsigned char g_large[5000];

const VarnelleAsset kTable[] = {
    {"/index.html", "text/html; charset=utf-8", kPage, sizeof kPage - 1, false, "\"0123456789abcdef\"", 0},
    {"/a b/c?d.svg", "image/svg+xml; charset=utf-8", kPage, sizeof kPage - 1, true, "\"1\"", 0},
    {"/\xe7\x94\xbb/100%.png", "image/png", g_large, sizeof g_large, false, "\"2\"", 0},
    {"/docs/index.html", "text/html; charset=utf-8", kPage, 0, false, "\"3\"", 0},
};

class FuzzClient {
public:
    FuzzClient(const std::uint8_t* data, std::size_t size, std::size_t burst, unsigned long step, bool staysOpen,
               int failingWrite)
        : data_(data), size_(size), burst_(burst), step_(step), staysOpen_(staysOpen), failingWrite_(failingWrite) {}

    int available() {
        if (at_ < arrived_) return static_cast<int>(arrived_ - at_ < 0x7fff ? arrived_ - at_ : 0x7fff);
        // Nothing to read: time passes, and the next burst comes.
        g_now += step_;
        arrived_ = size_ - arrived_ < burst_ ? size_ : arrived_ + burst_;
        return 0;
    }
    int read() { return at_ < arrived_ ? data_[at_++] : -1; }
    bool connected() const { return staysOpen_ || at_ < size_; }
    std::size_t write(const std::uint8_t* bytes, std::size_t size) {
        Require(size > 0 && size <= 2048, "a write fits one W5100 socket buffer");
        Require(!failed_, "no write after a failed one");
        if (++writes_ == failingWrite_) {
            failed_ = true;
            return size / 2;
        }
        out_.append(reinterpret_cast<const char*>(bytes), size);
        return size;
    }

    const std::string& Out() const { return out_; }
    bool Failed() const { return failed_; }
    unsigned long Step() const { return step_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::size_t arrived_ = 0;
    std::size_t burst_;
    unsigned long step_;
    bool staysOpen_;
    int failingWrite_;
    int writes_ = 0;
    bool failed_ = false;
    std::string out_;
};

// A whole answer: a known status line, a head that ends, and a body of the
// size Content-Length says (none for a HEAD).
void CheckAnswer(const std::string& out) {
    static const char* const kStatuses[] = {"200 OK", "304 Not Modified", "400 Bad Request", "404 Not Found",
                                            "405 Method Not Allowed", "414 URI Too Long",
                                            "431 Request Header Fields Too Large"};
    bool known = false;
    for (const char* status : kStatuses) {
        const std::string line = "HTTP/1.1 " + std::string(status) + "\r\n";
        known = known || out.compare(0, line.size(), line) == 0;
    }
    Require(known, "a known status line");
    const std::size_t headEnd = out.find("\r\n\r\n");
    Require(headEnd != std::string::npos, "the head ends");
    const std::size_t body = out.size() - headEnd - 4;
    const std::size_t length = out.find("Content-Length: ");
    if (length == std::string::npos) {
        Require(body == 0, "no body without Content-Length");
    } else {
        const unsigned long said = std::strtoul(out.c_str() + length + 16, nullptr, 10);
        Require(body == said || body == 0, "Content-Length holds");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t burst = 1 + data[0] % 64 * (data[0] >= 128 ? 64 : 1);
    const unsigned long step = 1 + data[1] * 3;
    const int failingWrite = data[2] % 8;
    const bool staysOpen = (data[3] & 1) != 0;
    const bool largeBuffer = (data[3] & 2) != 0;
    // Half the runs start just before millis() wraps.
    g_now = (data[3] & 4) != 0 ? ULONG_MAX - data[1] * 11UL : data[1];
    const unsigned long start = g_now;
    FuzzClient client(data + 4, size - 4, burst, step, staysOpen, failingWrite);
    if (largeBuffer) {
        varnelle::Serve<1024>(client, kTable, sizeof kTable / sizeof kTable[0], (data[3] & 8) != 0);
    } else {
        varnelle::Serve<128>(client, kTable, sizeof kTable / sizeof kTable[0], (data[3] & 8) != 0);
    }
    Require(g_now - start <= varnelle::kRequestTimeLimit + client.Step(), "returns once the time is up");
    if (!client.Out().empty() && !client.Failed()) CheckAnswer(client.Out());
    return 0;
}
