// Serves index.html from an Arduino Uno or Mega with an Ethernet shield.
// index_html.h holds the char statements that Varnelle made from the page;
// they rebuild the page in the array "page" for each request.
#include <SPI.h>
#include <Ethernet.h>

byte mac[] = {0xDE, 0xAD, 0xBE, 0xEF, 0xFE, 0xED};
IPAddress ip(192, 168, 1, 177);
EthernetServer server(80);

char b[53];      // the longest line of index.html (51 bytes) + 2
char page[380];  // all of index.html (379 bytes) + 1
char* p;

void buildPage() {
  page[0] = '\0';
  p = page;
#include "index_html.h"
}

// Hands the library at most one socket buffer (2,048 bytes) a write: of a
// larger write it sends the first 2,048 bytes only, yet reports all sent.
// Stops at a write cut short, which means the connection has gone.
bool sendText(EthernetClient& client, const char* text, size_t size) {
  while (size > 0) {
    size_t count = size < 2048 ? size : 2048;
    if (client.write((const uint8_t*)text, count) != count) return false;
    text += count;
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
    buildPage();
    client.print("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n");
    sendText(client, page, strlen(page));
  }
  client.stop();
}
