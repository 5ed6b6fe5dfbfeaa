// Stands in for the ESP32 core's WebServer on the host: it keeps the
// handlers, and for the test hands a path and an If-None-Match header to
// the not-found handler and keeps the answer.
#pragma once

#include <string>
#include <vector>

#include <Arduino.h>

class WebServer {
public:
    using Handler = void (*)();

    explicit WebServer(int) {}
    void on(const char*, Handler) {}
    void onNotFound(Handler handler) { notFound_ = handler; }
    void collectHeaders(const char** names, size_t count) { collected_.assign(names, names + count); }
    void begin() {}
    void handleClient() {}
    String uri() const { return String(uri_.c_str()); }
    String header(const char* name) const {
        return collected_.size() == 1 && std::string(name) == collected_[0] ? String(ifNoneMatch_.c_str()) : String();
    }
    void sendHeader(const char* name, const char* value) { headers += std::string(name) + ": " + value + "\n"; }
    void send(int status, const char* = "", const char* = "") { code = status; }
    void send_P(int status, PGM_P, PGM_P content, size_t size) {
        code = status;
        body.assign(content, size);
    }

    // For the test.
    void Request(const std::string& path, const std::string& ifNoneMatch) {
        uri_ = path;
        ifNoneMatch_ = ifNoneMatch;
        code = 0;
        headers.clear();
        body.clear();
        notFound_();
    }
    int code = 0;
    std::string headers;
    std::string body;

private:
    Handler notFound_ = nullptr;
    std::vector<std::string> collected_;
    std::string uri_;
    std::string ifNoneMatch_;
};
