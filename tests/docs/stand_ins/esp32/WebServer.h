// Stands in for the ESP32 core's WebServer on the host: it keeps the
// handlers and the last answer, and answers a request for a path when the
// test asks it to.
#pragma once

#include <map>
#include <string>

#include <Arduino.h>

class WebServer {
public:
    using Handler = void (*)();

    explicit WebServer(int) {}
    void on(const char* path, Handler handler) { handlers_[path] = handler; }
    void begin() {}
    void handleClient() {}
    void send(int code, const char* type, const String& body) {
        code_ = code;
        type_ = type;
        body_ = std::string(body.c_str(), body.length());
    }

    // For the test: serves one GET of path and says whether a handler took it.
    bool Get(const std::string& path) {
        auto found = handlers_.find(path);
        if (found == handlers_.end()) return false;
        found->second();
        return true;
    }
    int code() const { return code_; }
    const std::string& type() const { return type_; }
    const std::string& body() const { return body_; }

private:
    std::map<std::string, Handler> handlers_;
    int code_ = 0;
    std::string type_;
    std::string body_;
};
