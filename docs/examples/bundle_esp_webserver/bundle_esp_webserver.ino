// A sketch that already runs the ESP32 core's WebServer (the ESP8266's
// ESP8266WebServer takes the same lines) hands every path it has no handler
// for to the bundle.
#include <WiFi.h>
#include <WebServer.h>

#include "web_bundle.h"

const char* ssid = "your-network";
const char* password = "your-password";

WebServer server(80);

void ServeBundle() {
  const VarnelleAsset* asset = web_find(server.uri().c_str());
  if (asset == nullptr) {
    server.send(404, "text/plain", "Not found");
    return;
  }
  server.sendHeader("ETag", asset->etag);
  server.sendHeader("Cache-Control", "no-cache");
  if (server.header("If-None-Match").indexOf(asset->etag) >= 0) {
    server.send(304);
    return;
  }
  if (asset->gzip) {
    server.sendHeader("Content-Encoding", "gzip");
  }
  server.send_P(200, asset->type, reinterpret_cast<const char*>(asset->data), asset->size);
}

void setup() {
  Serial.begin(115200);
  WiFi.begin(ssid, password);
  while (WiFi.status() != WL_CONNECTED) {
    delay(500);
  }
  Serial.println(WiFi.localIP());  // the address to open in a browser
  // The server keeps only the request headers it is asked to keep.
  static const char* headers[] = {"If-None-Match"};
  server.collectHeaders(headers, 1);
  server.on("/api/temperature", [] { server.send(200, "application/json", "{\"celsius\":23.5}"); });
  server.onNotFound(ServeBundle);
  server.begin();
}

void loop() {
  server.handleClient();
}
