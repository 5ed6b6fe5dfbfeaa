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
  // Every free socket listens (begin() takes one more each call), so that a
  // browser's requests for the page's files wait in a socket while this
  // one is answered; with none listening the shield refuses them.
  for (int i = 0; i < MAX_SOCK_NUM; ++i) {
    server.begin();
  }
  EthernetClient client = server.available();
  if (client) {
    web_serve(client);  // reads the request, answers it, returns
    client.stop();
  }
}
