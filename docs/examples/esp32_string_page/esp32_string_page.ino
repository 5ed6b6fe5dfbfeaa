// Serves index.html from an ESP32 over Wi-Fi with the core's WebServer.
// index_html.h holds the String statements that Varnelle made from the page;
// they rebuild the page in RAM for each request.
#include <WiFi.h>
#include <WebServer.h>

const char* ssid = "your-network";
const char* password = "your-password";

WebServer server(80);

String html;

void buildPage() {
  html = "";
#include "index_html.h"
}

void handleRoot() {
  buildPage();
  server.send(200, "text/html; charset=utf-8", html);
}

void setup() {
  Serial.begin(115200);
  WiFi.begin(ssid, password);
  while (WiFi.status() != WL_CONNECTED) {
    delay(500);
  }
  Serial.println(WiFi.localIP());
  server.on("/", handleRoot);
  server.begin();
}

void loop() {
  server.handleClient();
}
