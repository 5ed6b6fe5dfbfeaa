// An Arduino Uno or Mega with an Ethernet shield serves the web folder
// bundled into web_bundle.h: varnelle-convert --bundle data --output web_bundle.h
#include <SPI.h>
#include <Ethernet.h>

#include "web_bundle.h"

byte mac[] = {0xDE, 0xAD, 0xBE, 0xEF, 0xFE, 0xED};
IPAddress ip(192, 168, 1, 177);
EthernetServer server(80);

void setup() {
  Ethernet.begin(mac, ip);
  server.begin();
}

void loop() {
  EthernetClient client = server.available();
  if (client) {
    web_serve(client);  // reads the request, answers it, returns
    client.stop();
  }
}
