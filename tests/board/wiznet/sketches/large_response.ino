// Answers each request with a body ten times the chip's 2 KB socket buffer,
// written in pieces of one buffer each, so every write waits for the chip
// to have sent the last. Says in a header how many request bytes it read,
// and on its serial port which chip the library found and the link status.
// For a Mega: the piece is 2 KB of RAM.
#include <SPI.h>
#include <Ethernet.h>

byte mac[] = {0xDE, 0xAD, 0xBE, 0xEF, 0xFE, 0xED};
IPAddress ip(192, 168, 1, 177);
EthernetServer server(80);

const long kBodyLength = 20000;
const int kPieceLength = 2048;
byte piece[kPieceLength];

void setup() {
  Serial.begin(9600);
  Ethernet.begin(mac, ip);
  const char* names[] = {"no chip", "W5100", "W5200", "W5500"};
  Serial.print(F("chip: "));
  Serial.println(names[Ethernet.hardwareStatus()]);
  const char* links[] = {"unknown", "on", "off"};
  Serial.print(F("link: "));
  Serial.println(links[Ethernet.linkStatus()]);
  server.begin();
}

// Piece n runs through the alphabet from the letter 3n places after 'a'.
void fillPiece(int number, int length) {
  char letter = 'a' + (number * 3) % 26;
  for (int i = 0; i < length; i++) {
    piece[i] = letter;
    letter = letter == 'z' ? 'a' : letter + 1;
  }
}

// Reads up to the blank line that ends the request's head.
long readRequest(EthernetClient& client) {
  long count = 0;
  int newlines = 0;
  while (client.connected() && newlines < 2) {
    int c = client.read();
    if (c < 0) continue;
    count++;
    if (c == '\n') newlines++;
    else if (c != '\r') newlines = 0;
  }
  return count;
}

void loop() {
  EthernetClient client = server.available();
  if (!client) return;
  long requestBytes = readRequest(client);
  client.print(F("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nX-Request-Bytes: "));
  client.print(requestBytes);
  client.print(F("\r\nContent-Length: "));
  client.print(kBodyLength);
  client.print(F("\r\n\r\n"));
  for (long sent = 0; sent < kBodyLength; sent += kPieceLength) {
    int length = kBodyLength - sent < kPieceLength ? kBodyLength - sent : kPieceLength;
    fillPiece(sent / kPieceLength, length);
    client.write(piece, length);
  }
  client.stop();
  Serial.println(F("answered"));
}
