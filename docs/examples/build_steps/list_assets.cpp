// Lists what the web folder's headers hold. A program for the computer
// that stands in for a sketch in the build-step examples: it is built the
// way a sketch would be, from headers made as a build step.
#include <cstdio>

#include "web_bundle.h"
#include "index_html_gz.h"

unsigned long millis() { return 0; }

int main() {
  for (unsigned int i = 0; i < web_asset_count; i++) {
    std::printf("%s %lu\n", web_assets[i].path, web_assets[i].size);
  }
  std::printf("index.html gzip'd: %u bytes\n", index_html_gz_len);
  return 0;
}
