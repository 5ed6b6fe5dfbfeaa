// Serves the bundle site_bundle.h with its own serving code, one request a
// connection, as a sketch behind an Ethernet shield would.
#include "serial_client.h"
#include "site_bundle.h"

void setup() { BeginBridge(); }

void loop() {
  if (!NextConnection()) return;
  SerialClient client;
  site_serve(client);
  EndConnection();
}
