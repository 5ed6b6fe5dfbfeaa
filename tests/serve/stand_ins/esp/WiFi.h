// Stands in for the ESP32 core's WiFi.h on the host: a WiFiServer whose
// clients each hold a request given by the test, and keep what the sketch
// writes back.
#pragma once

#include <string>

#include <Arduino.h>

enum { WL_CONNECTED = 3 };

struct WiFiClass {
    void begin(const char*, const char*) {}
    int status() { return WL_CONNECTED; }
    IPAddress localIP() const { return kStandInAddress; }
};
static WiFiClass WiFi;

// For the test: the request the next client brings, and the answer the
// last one got.
inline std::string g_nextRequest;
inline std::string g_lastAnswer;

class WiFiClient {
public:
    WiFiClient() = default;
    explicit WiFiClient(const std::string& request) : request_(request), open_(true) {}
    explicit operator bool() const { return open_; }
    int available() { return static_cast<int>(request_.size() - read_); }
    int read() { return read_ < request_.size() ? static_cast<unsigned char>(request_[read_++]) : -1; }
    bool connected() { return open_; }
    size_t write(const uint8_t* bytes, size_t size) {
        answer_.append(reinterpret_cast<const char*>(bytes), size);
        return size;
    }
    void stop() {
        open_ = false;
        g_lastAnswer = answer_;
    }

private:
    std::string request_;
    size_t read_ = 0;
    bool open_ = false;
    std::string answer_;
};

class WiFiServer {
public:
    explicit WiFiServer(int) {}
    void begin() {}
    WiFiClient accept() {
        if (g_nextRequest.empty()) return WiFiClient();
        client_ = WiFiClient(g_nextRequest);
        g_nextRequest.clear();
        return client_;
    }

private:
    WiFiClient client_;
};
