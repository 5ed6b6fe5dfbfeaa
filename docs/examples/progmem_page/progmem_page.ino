// Serves index.html from an Arduino Uno or Mega with an Ethernet shield.
// index_html.h, made by "varnelle-convert --style progmem", keeps the page
// in flash as one string, so it takes no RAM however big it is.
#include <SPI.h>
#include <Ethernet.h>

#include "index_html.h"

byte mac[] = {0xDE, 0xAD, 0xBE, 0xEF, 0xFE, 0xED};
IPAddress ip(192, 168, 1, 177);
EthernetServer server(80);

const char header[] PROGMEM =
  "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n";

// Sends bytes kept in flash 64 at a time: one byte a write would make the
// shield send a packet for each byte. Stops at a write cut short, which
// means the connection has gone.
bool sendFromFlash(EthernetClient& client, const void* data, size_t size) {
  const uint8_t* next = (const uint8_t*)data;
  uint8_t piece[64];
  while (size > 0) {
    size_t count = size < sizeof piece ? size : sizeof piece;
    memcpy_P(piece, next, count);
    if (client.write(piece, count) != count) return false;
    next += count;
    size -= count;
  }
  return true;
}

// Reads the request up to the empty line that ends it; gives up after 2 s.
bool readRequest(EthernetClient& client) {
  bool lineIsEmpty = true;
  unsigned long start = millis();
  while (client.connected() && millis() - start < 2000) {
    if (!client.available()) continue;
    char c = client.read();
    if (c == '\n') {
      if (lineIsEmpty) return true;
      lineIsEmpty = true;
    } else if (c != '\r') {
      lineIsEmpty = false;
    }
  }
  return false;
}

void setup() {
  Ethernet.begin(mac, ip);
  server.begin();
}

void loop() {
  EthernetClient client = server.available();
  if (!client) return;
  if (readRequest(client)) {
    if (sendFromFlash(client, header, sizeof header - 1)) {
      sendFromFlash(client, index_html, sizeof index_html - 1);  // without the closing NUL
    }
  }
  client.stop();
}
