// A page as makers serve one: the String style rebuilt and sent with
// client.print(html), and the progmem style sent from flash, each after a
// hand-written header. "/" is a page, itself from flash, whose script fetches
// both and shows the bytes it received.
#include "serial_client.h"

#include "check_page.inc"    // const char check_page[] PROGMEM
#include "progmem_page.inc"  // const char progmem_page[] PROGMEM

String StringPage() {
  String html;
#include "string_page.inc"
  return html;
}

// The first word of the path: 's' for /string, 'p' for /progmem, else '/'.
char ReadRequest(SerialClient& client) {
  char path[16] = "";
  size_t length = 0;
  int spaces = 0;
  bool lineEmpty = true;
  while (client.connected()) {
    const int c = client.read();
    if (c < 0) continue;
    if (c == '\n') {
      if (lineEmpty) break;
      lineEmpty = true;
      spaces = 2;  // past the request line
      continue;
    }
    if (c != '\r') lineEmpty = false;
    if (c == ' ') ++spaces;
    else if (spaces == 1 && length + 1 < sizeof path) path[length++] = static_cast<char>(c);
  }
  path[length] = 0;
  if (strcmp(path, "/string") == 0) return 's';
  if (strcmp(path, "/progmem") == 0) return 'p';
  return '/';
}

void setup() { BeginBridge(); }

void loop() {
  if (!NextConnection()) return;
  SerialClient client;
  const char page = ReadRequest(client);
  client.print(F("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n"));
  if (page == 's') {
    client.print(StringPage());
  } else {
    client.print(reinterpret_cast<const __FlashStringHelper*>(page == 'p' ? progmem_page : check_page));
  }
  EndConnection();
}
