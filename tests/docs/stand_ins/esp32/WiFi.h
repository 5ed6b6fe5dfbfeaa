// Stands in for the ESP32 core's WiFi on the host: always connected.
#pragma once

#include <Arduino.h>

enum { WL_CONNECTED = 3 };

class WiFiClass {
public:
    void begin(const char*, const char*) {}
    int status() const { return WL_CONNECTED; }
    IPAddress localIP() const { return kStandInAddress; }
};

inline WiFiClass WiFi;
