// Stands in for the ESP8266 core's ESP8266WiFi.h on the host: the same
// calls as the ESP32's WiFi.h stand-in.
#pragma once

#include <WiFi.h>
