// Runs an ESP example sketch of the documents on the host, against the
// stand-ins of the ESP cores: EXAMPLE names the sketch; WEB_SERVER says it
// hands paths to the bundle from the core's WebServer. Exits 0 when its
// answers are right.
#include <chrono>
#include <cstdio>
#include <string>

unsigned long millis() {
  using namespace std::chrono;
  return static_cast<unsigned long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

#include EXAMPLE

static int g_failed = 0;

static void Expect(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  g_failed |= !ok;
}

int main() {
  setup();
  Expect(Serial.baud == 115200 && Serial.printed == kStandInAddress.toString() + "\r\n",
         "the sketch prints its address on the serial port at 115200 baud");
  const VarnelleAsset* index = web_find("/index.html");
  const std::string data(reinterpret_cast<const char*>(index->data), index->size);
#ifdef WEB_SERVER
  server.Request("/", "");
  Expect(server.code == 200 && server.body == data, "the WebServer sends / from the bundle");
  Expect(server.headers.find("Content-Encoding: gzip") != std::string::npos, "with Content-Encoding: gzip");
  server.Request("/", index->etag);
  Expect(server.code == 304, "304 for the ETag the browser holds");
  server.Request("/missing.html", "");
  Expect(server.code == 404, "404 for a path the bundle does not hold");
#else
  g_nextRequest = "GET / HTTP/1.1\r\nHost: esp\r\n\r\n";
  loop();
  Expect(g_lastAnswer.rfind("HTTP/1.1 200 OK\r\n", 0) == 0, "the WiFiClient gets 200");
  Expect(g_lastAnswer.size() > data.size() && g_lastAnswer.compare(g_lastAnswer.size() - data.size(), data.size(), data) == 0,
         "and the page's bytes");
#endif
  return g_failed;
}
