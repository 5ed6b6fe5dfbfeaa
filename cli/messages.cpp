/*
 * Formats every message the tool prints and sends it to the right stream. File errors, warnings
 * and notes go to standard error as "varnelle-convert: PATH: TEXT". Usage errors point at --help.
 * The help and version texts go to standard output. Each reporting function returns the exit
 * status that matches its message, so a caller can return its result directly. All standard-error
 * text passes through WriteMessage, which on Windows converts the UTF-8 to whatever the console or
 * the redirected stream takes.
 */
#include "messages.h"

#include "varnelle_version.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "utf16_text.h"
#endif

namespace varnelle::cli {

namespace {

// Every message and the version line begin with this name.
constexpr const char* kProgram = "varnelle-convert";

// Printed unchanged by PrintHelp; its closing lines give the same 0, 1 and 2 that kExitSuccess,
// kExitFailure and kExitUsage hold.
constexpr const char* kHelp =
    "Usage: varnelle-convert [--style string|char] [--output FILE] [FILE | -]\n"
    "       varnelle-convert --style progmem [--name NAME] [--output FILE] [FILE | -]\n"
    "       varnelle-convert --decode [--skip-other] [--output FILE] [FILE | -]\n"
    "       varnelle-convert --gzip [--name NAME] [--smallest] [--output FILE]\n"
    "                        [FILE | -]\n"
    "       varnelle-convert --bundle DIR [--name PREFIX] [--spa] [--smallest]\n"
    "                        [--output FILE]\n"
    "Each with --output FILE also takes [--depfile FILE] [--check] [--verbose].\n"
    "\n"
    "Turns every line of a web page (HTML, CSS or JavaScript) into one C statement\n"
    "that an Arduino sketch runs to rebuild the page, and writes them, each followed\n"
    "by a line feed: the same text that Varnelle copies to the clipboard. With\n"
    "--decode it reads such statements back and writes the page they rebuild.\n"
    "With --gzip it writes any file's exact bytes as a gzip stream in a C array in\n"
    "flash; with --bundle, every file of a web folder in one header.\n"
    "The page is read from FILE, or from standard input when FILE is - or missing.\n"
    "\n"
    "  --style string   html += \"...\\n\";  (the default)\n"
    "  --style char     sprintf( b,\"...\\n\");  p = strcat( p, b);\n"
    "  --style progmem  const char NAME[] PROGMEM = \"...\\n\" ...;  the page as one\n"
    "                   string in flash, one literal a line\n"
    "  --output FILE    write FILE instead of standard output (- for it); FILE is\n"
    "                   replaced only when everything was written, and left as\n"
    "                   it is, time and all, when it holds that already\n"
    "  --depfile FILE   with --output: also write a make-style dependency file\n"
    "                   naming the output and every file read (for --bundle\n"
    "                   every file and folder), for make, Ninja and CMake\n"
    "  --check          with --output: write nothing, only compare; exit 0 when\n"
    "                   the file holds what would be written, else 1\n"
    "  --verbose        also say when --output was left as it was\n"
    "  --decode         read statements of any style and write the page\n"
    "  --skip-other     when decoding, leave out lines that are not statements\n"
    "                   (by default such a line is an error; a sketch with no\n"
    "                   statement at all is one either way)\n"
    "  --gzip           const unsigned char NAME[] PROGMEM: the file gzip'd, and\n"
    "                   const unsigned int NAME_len, its length\n"
    "  --bundle DIR     const VarnelleAsset PREFIX_assets[]: every file under DIR\n"
    "                   (names starting with . left out) with its URL path, MIME\n"
    "                   type, data in PROGMEM, size, gzip flag and ETag; text is\n"
    "                   gzip'd when that makes it smaller; PREFIX_asset_count; and\n"
    "                   PREFIX_find and PREFIX_serve, which answer HTTP requests;\n"
    "                   its last line records what it was made from, so that a\n"
    "                   rerun on the same files and options leaves it at once\n"
    "  --spa            with --bundle: a path without extension that matches no\n"
    "                   file gives /index.html, for a single-page app\n"
    "  --smallest       with --gzip or --bundle, gzip streams as small as zopfli\n"
    "                   makes them, many times slower: for release builds\n"
    "  --name NAME      the C name that --style progmem, --gzip or --bundle defines;\n"
    "                   by default the file name made one (index.html: index_html,\n"
    "                   with --gzip index_html_gz; standard input: page), or web\n"
    "                   for --bundle\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Examples:\n"
    "  varnelle-convert data/index.html > string_page/index_html.h\n"
    "  varnelle-convert --style char --output char_page/index_html.h data/index.html\n"
    "  varnelle-convert --decode --skip-other string_page/index_html.h > index.html\n"
    "  varnelle-convert --gzip --output thermometer/logo_png.h data/logo.png\n"
    "  varnelle-convert --bundle data --output bundle_ethernet/web_bundle.h\n"
    "  varnelle-convert --bundle data --output sketch/web_bundle.h --depfile web.d\n"
    "  varnelle-convert --bundle data --output sketch/web_bundle.h --check\n"
    "\n"
    "Write a header into the folder of the sketch that includes it (the folder\n"
    "named like its .ino file): #include \"index_html.h\" reads index_html.h\n"
    "there. In the Arduino IDE a header in the sketch's src folder is included\n"
    "as \"src/index_html.h\"; in PlatformIO src is the sketch's own folder.\n"
    "\n"
    "A String or char style page larger than an Arduino Uno with an Ethernet\n"
    "shield serves whole gets a warning on standard error; the run still succeeds.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written (or a line is not\n"
    "a statement, or none is, or two files of a bundle clash, or --check found\n"
    "the output out of date), 2 a wrong command line.\n";

// A message, UTF-8 text, to standard error. On Windows a console shows
// every character when handed UTF-16; a file or a pipe gets the ANSI code
// page, as Windows programs write there, with '?' for a character it lacks
// rather than a look-alike, which could name another file.
void WriteMessage(const std::string& text) {
#ifdef _WIN32
    // Converted once, since both the console path and the code-page path start from UTF-16.
    const std::wstring wide = WideFromUtf8(text);
    // Maps the C runtime's descriptor for stderr to the Windows handle beneath it.
    const HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console handle, so a stderr redirected to a file or pipe
    // falls through to the code-page conversion.
    if (GetConsoleMode(console, &mode)) {
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    // The first call, with no output buffer, only asks how many bytes the converted text needs;
    // the second fills a buffer of that size.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    // Empty text gives size 0 and an empty string, so nothing is written.
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), ansi.data(), size,
                        nullptr, nullptr);
    // The string's size holds only the converted bytes, and c_str supplies the terminating null
    // that fputs needs.
    std::fputs(ansi.c_str(), stderr);
#else
    // Elsewhere the UTF-8 bytes go out as they are.
    std::fputs(text.c_str(), stderr);
#endif
}

// For example, Prefixed("data/index.html", "missing") gives "varnelle-convert: data/index.html:
// missing" followed by a line feed.
std::string Prefixed(const std::string& path, const std::string& text) {
    return std::string(kProgram) + ": " + path + ": " + text + "\n";
}

}  // namespace

std::string InputName(const std::string& input) {
    // Keeps "-" meaning standard input in messages as it does on the command line.
    return input == "-" ? "standard input" : input;
}

int ReportFileError(const std::string& path, const std::string& reason) {
    WriteMessage(Prefixed(path, reason));
    return kExitFailure;
}

int ReportOtherLine(const std::string& path, std::size_t lineNumber) {
    // The line number is joined to the path, so the location reads like "varnelle-convert:
    // page.h:12: ..." before the text.
    WriteMessage(Prefixed(path + ":" + std::to_string(lineNumber),
                          "not a statement of any style (--skip-other leaves such lines out)"));
    return kExitFailure;
}

int ReportNoStatement(const std::string& path) {
    WriteMessage(Prefixed(path, "no line is a statement of any style, so there is no page to write"));
    return kExitFailure;
}

void ReportTooBigForUno(const std::string& path, const std::string& style, std::size_t limit) {
    // The caller supplies the limit and the style's name; only the wording lives here. Nothing is
    // returned, so the run goes on.
    WriteMessage(Prefixed(path, "warning: the page is larger than the " + std::to_string(limit) +
                                    " bytes an Arduino Uno with an Ethernet shield serves whole in the " + style +
                                    " style; --style progmem keeps it in flash"));
}

// Unlike ReportTooBigForUno, this adds no "warning:" word, so it also serves for --verbose notes
// such as "up to date".
void ReportWarning(const std::string& path, const std::string& what) {
    WriteMessage(Prefixed(path, what));
}

int ReportUsageError(const std::string& problem) {
    // No path is shown; an input clash, for example, reads "varnelle-convert: --output names the
    // input file 'x'; see 'varnelle-convert --help'" and exits with 2.
    WriteMessage(std::string(kProgram) + ": " + problem + "; see '" + kProgram + " --help'\n");
    return kExitUsage;
}

int PrintHelp() {
    std::fputs(kHelp, stdout);
    // The flush is checked so that a failed write to standard output ends the run with 1, not 0.
    return std::fflush(stdout) == 0 ? kExitSuccess : kExitFailure;
}

int PrintVersion() {
    // VARNELLE_VERSION_TEXT comes from the included version header and follows the program's name
    // on one line.
    std::printf("%s %s\n", kProgram, VARNELLE_VERSION_TEXT);
    return std::fflush(stdout) == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace varnelle::cli
