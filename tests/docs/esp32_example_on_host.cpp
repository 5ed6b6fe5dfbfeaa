// Runs the documentation's ESP32 example on the host, against stand-ins of
// the ESP32 core (stand_ins/esp32): its setup, which must print the board's
// address, then a request for "/", whose answer must be the example page
// byte for byte.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <Arduino.h>

#include "esp32_string_page.ino"

namespace {

std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Esp32StringExample, AnswersTheRootWithTheWholePageAsUtf8Html) {
    setup();
    loop();
    ASSERT_TRUE(server.Get("/"));
    EXPECT_EQ(server.code(), 200);
    EXPECT_EQ(server.type(), "text/html; charset=utf-8");
    const std::string page = ReadFile(EXAMPLE_PAGE);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(server.body(), page);
}

TEST(Esp32StringExample, PrintsItsAddressOnTheSerialPortAt115200Baud) {
    Serial.printed.clear();
    setup();
    EXPECT_EQ(Serial.baud, 115200UL);
    EXPECT_EQ(Serial.printed, kStandInAddress.toString() + "\r\n");
}

TEST(Esp32StringExample, BuildsThePageAnewForEachRequest) {
    setup();
    ASSERT_TRUE(server.Get("/"));
    const std::string first = server.body();
    ASSERT_TRUE(server.Get("/"));
    EXPECT_EQ(server.body(), first);
}

}  // namespace
