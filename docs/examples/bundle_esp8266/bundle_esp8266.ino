// An ESP8266 serves the web folder bundled into web_bundle.h.
#include <ESP8266WiFi.h>

#include "web_bundle.h"

const char* ssid = "your-network";
const char* password = "your-password";

WiFiServer server(80);

void setup() {
  Serial.begin(115200);
  WiFi.begin(ssid, password);
  while (WiFi.status() != WL_CONNECTED) {
    delay(500);
  }
  Serial.println(WiFi.localIP());  // the address to open in a browser
  server.begin();
}

void loop() {
  WiFiClient client = server.accept();
  if (client) {
    web_serve(client);
    client.stop();
  }
}
