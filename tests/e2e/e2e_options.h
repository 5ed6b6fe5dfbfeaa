#pragma once
#include <string>

// Where the end-to-end tests find the program, their fixtures and the Unix
// tools, as given on the command line (Unix paths, since CTest runs on Linux).
struct E2eOptions {
  std::wstring varnelle;     // --varnelle=  the program under test (Unix or Windows path)
  std::wstring fixtures;     // --fixtures=  folder of fixture files
  std::wstring screenshots;  // --screenshots=  folder for the PNG files
  std::wstring xdotool;      // --xdotool=
  std::wstring import;       // --import=  ImageMagick's screen grabber
  std::wstring converter;    // --converter=  varnelle-convert built beside the program
  std::wstring outputs;      // --outputs=  folder for what later test steps take up

  // Reads the options from the process's own wide command line, so paths
  // with characters outside the ANSI code page survive.
  static bool Parse(std::wstring* error);
  static const E2eOptions& Get();
};

// The Windows path under which Wine shows a Unix path: drive Z: is the root
// of the Unix file system in every Wine prefix. A Windows path is kept.
std::wstring WindowsPathOf(const std::wstring& unixPath);

// Wide text to bytes in the ANSI code page, as the program sees its strings.
std::string ToAnsi(const std::wstring& text);
