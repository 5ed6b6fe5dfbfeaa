// On an AVR board (Uno, Mega) the table is in flash: an entry is copied
// out with memcpy_P, and its strings are read with the _P functions.
#include "web_bundle.h"

void setup() {
  Serial.begin(115200);
  const VarnelleAsset* found = web_find("/index.html");
  if (found == nullptr) {
    return;
  }
  VarnelleAsset asset;
  memcpy_P(&asset, found, sizeof asset);
  Serial.print(reinterpret_cast<const __FlashStringHelper*>(asset.type));
  Serial.print(F(", "));
  Serial.print(asset.size);
  Serial.print(asset.gzip ? F(" bytes gzip'd, first byte ") : F(" bytes, first byte "));
  Serial.println(pgm_read_byte(asset.data), HEX);  // data over 16 KB: see asset.pieces
}

void loop() {}
