// The part of every bundle header that does not depend on its files: the
// asset type and the code that finds an asset for a URL and answers one HTTP
// request with it. Each bundle carries a copy, guarded, so that bundles can
// be included together.
#ifndef VARNELLE_BUNDLE_2_DEFINED
#define VARNELLE_BUNDLE_2_DEFINED

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#if defined(ARDUINO)
#include <Arduino.h>
#else
// Without a core the program gives millis(); on a computer (a test) flash
// is plain memory.
#if defined(__AVR__)
#include <avr/pgmspace.h>
#endif
#ifndef PROGMEM
#define PROGMEM
#endif
unsigned long millis();
#endif

// The table and its strings: in flash on AVR, where RAM is scarce and a
// near pointer reaches flash; in memory elsewhere.
#if defined(__AVR__)
#define VARNELLE_FLASH PROGMEM
// avr-gcc takes no array over 32,767 bytes, so a larger asset's data is
// written in pieces of VARNELLE_PIECE_SIZE bytes; elsewhere in one array.
#define VARNELLE_PIECE_BREAK(name, n) }; const unsigned char name##_##n[] PROGMEM = {
#define VARNELLE_PIECES(list) list
#else
#define VARNELLE_FLASH
#define VARNELLE_PIECE_BREAK(name, n)
#define VARNELLE_PIECES(list) 0
#endif
#define VARNELLE_PIECE_SIZE 16384UL

struct VarnelleAsset {
  const char* path;           // the URL path, from "/"
  const char* type;           // the Content-Type, with a charset for text
  const unsigned char* data;  // in PROGMEM
  unsigned long size;         // bytes of data
  bool gzip;                  // data is a gzip stream of the file: send Content-Encoding: gzip
  const char* etag;           // a quoted strong ETag
  // On AVR, for data over VARNELLE_PIECE_SIZE bytes: its pieces in order,
  // in flash; else 0 and data holds every byte.
  const unsigned char* const* pieces;
};

namespace varnelle {

// An entry and its strings are read through these, never directly, so that
// the same code reads them from flash on AVR.
inline void ReadEntry(const VarnelleAsset* from, VarnelleAsset& to) {
#if defined(__AVR__)
  memcpy_P(&to, from, sizeof to);
#else
  to = *from;
#endif
}

inline char TextByte(const char* text) {
#if defined(__AVR__)
  return static_cast<char>(pgm_read_byte(text));
#else
  return *text;
#endif
}

inline const unsigned char* PieceAt(const VarnelleAsset& asset, unsigned long piece) {
  if (asset.pieces == 0) {
    return asset.data;
  }
#if defined(__AVR__)
  return static_cast<const unsigned char*>(pgm_read_ptr(&asset.pieces[piece]));
#else
  return asset.pieces[piece];
#endif
}

inline void CopyData(void* to, const unsigned char* from, size_t size) {
#if defined(ARDUINO) || defined(__AVR__)
  memcpy_P(to, from, size);
#else
  memcpy(to, from, size);
#endif
}

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a requested path: with percent-escapes decoded up to a '?'
// or '#', or as they are. -1 at the end; -2 for a decoded control byte,
// which no asset's path holds.
class RequestPath {
 public:
  RequestPath(const char* text, bool decode) : at_(text), decode_(decode) {}

  int Next() {
    const char c = *at_;
    if (c == 0 || (decode_ && (c == '?' || c == '#'))) return -1;
    if (decode_ && c == '%' && HexValue(at_[1]) >= 0 && HexValue(at_[2]) >= 0) {
      const int value = HexValue(at_[1]) * 16 + HexValue(at_[2]);
      at_ += 3;
      return value < 0x20 || value == 0x7f ? -2 : value;
    }
    ++at_;
    return static_cast<unsigned char>(c);
  }

 private:
  const char* at_;
  bool decode_;
};

// Whether the asset path (in the table's memory) is the one asked for: the
// same bytes, or a folder's path ending in '/' and then "index.html".
inline bool PathMatches(const char* path, const char* request, bool decode) {
  static const char kIndex[] VARNELLE_FLASH = "index.html";
  RequestPath asked(request, decode);
  int last = 0;
  for (;; ++path) {
    const int c = asked.Next();
    if (c == -1 && last == '/') {
      for (const char* index = kIndex;; ++index, ++path) {
        if (TextByte(path) != TextByte(index)) return false;
        if (TextByte(index) == 0) return true;
      }
    }
    const char expected = TextByte(path);
    if (c == -1) return expected == 0;
    if (c == -2 || expected == 0 || static_cast<unsigned char>(expected) != c) return false;
    last = c;
  }
}

// Whether the path's last name has a '.', as a file's does, before any query.
inline bool HasExtension(const char* request) {
  bool dot = false;
  for (; *request != 0 && *request != '?' && *request != '#'; ++request) {
    if (*request == '/') dot = false;
    if (*request == '.') dot = true;
  }
  return dot;
}

inline const VarnelleAsset* FindAsset(const VarnelleAsset* table, unsigned int count, const char* request, bool spa) {
  // Decoded first, as a server hands the path over; then as it is, for a
  // path some server has decoded already.
  for (int decode = 1; decode >= 0; --decode) {
    for (unsigned int i = 0; i < count; ++i) {
      VarnelleAsset entry;
      ReadEntry(&table[i], entry);
      if (PathMatches(entry.path, request, decode != 0)) return &table[i];
    }
  }
  if (spa && !HasExtension(request)) {
    const char root[2] = {'/', 0};
    return FindAsset(table, count, root, false);
  }
  return 0;
}

// What one request asks for, as far as the answer needs it.
enum Method { kGet, kHead, kOtherMethod };
enum LineEnd { kLineWhole, kLineEmpty, kLineTooLong, kClientGone };

const unsigned long kRequestTimeLimit = 2000;  // ms for the whole request head
// Request bytes after the head (a body, a second request) read and dropped
// at most, so that a client cannot hold the board by sending.
const unsigned long kDrainLimit = 4096;

// A line of the request, without its CR LF, as far as it fits in buffer
// (NUL-terminated). In the request line, a query or fragment of the target
// is skipped, as no asset depends on it.
template <class Client>
LineEnd ReadLine(Client& client, unsigned long start, char* buffer, size_t size, bool requestLine) {
  size_t length = 0;
  bool tooLong = false;
  bool skipping = false;
  int spaces = 0;
  for (;;) {
    if (millis() - start >= kRequestTimeLimit) return kClientGone;
    if (client.available() <= 0) {
      if (!client.connected()) return kClientGone;
      continue;
    }
    const int c = client.read();
    if (c < 0) continue;
    if (c == '\n') break;
    if (c == ' ') {
      skipping = false;
      ++spaces;
    } else if (requestLine && spaces == 1 && (c == '?' || c == '#')) {
      skipping = true;
    }
    if (skipping) continue;
    if (length + 1 < size) {
      buffer[length++] = static_cast<char>(c);
    } else if (c != '\r') {  // a CR that does not fit goes with the line end
      tooLong = true;
    }
  }
  if (length > 0 && buffer[length - 1] == '\r') --length;
  buffer[length] = 0;
  return tooLong ? kLineTooLong : length == 0 ? kLineEmpty : kLineWhole;
}

inline size_t FlashTextLength(const char* text) {
  size_t length = 0;
  while (TextByte(text + length) != 0) ++length;
  return length;
}

inline bool StartsWithFlashText(const char* text, const char* flashText, bool ignoreCase) {
  for (;; ++text, ++flashText) {
    char expected = TextByte(flashText);
    if (expected == 0) return true;
    char c = *text;
    if (ignoreCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != expected) return false;
  }
}

// Whether an If-None-Match value names the ETag (in the table's memory), or is "*".
inline bool NamesETag(const char* value, const char* etag) {
  while (*value == ' ' || *value == '\t') ++value;
  if (value[0] == '*') return true;
  for (; *value != 0; ++value) {
    if (StartsWithFlashText(value, etag, false)) return true;
  }
  return false;
}

// The answer, gathered in a small buffer and written a buffer at a time.
template <class Client>
class Answer {
 public:
  Answer(Client& client, char* buffer, size_t size) : client_(client), buffer_(buffer), size_(size) {}

  void Text(const char* flashText) {
    for (char c; (c = TextByte(flashText)) != 0; ++flashText) Byte(c);
  }
  void Number(unsigned long value) {
    char digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) Byte(digits[--count]);
  }
  void Data(const VarnelleAsset& asset) {
    for (unsigned long piece = 0, at = 0; at < asset.size; ++piece) {
      const unsigned char* data = PieceAt(asset, piece);
      const unsigned long end = asset.pieces == 0 || asset.size - at < VARNELLE_PIECE_SIZE
                                    ? asset.size
                                    : at + VARNELLE_PIECE_SIZE;
      for (; at < end && !failed_;) {
        const size_t room = size_ - used_;
        const size_t count = end - at < room ? static_cast<size_t>(end - at) : room;
        CopyData(buffer_ + used_, data, count);
        data += count;
        at += count;
        used_ += count;
        if (used_ == size_) Flush();
      }
      if (failed_) return;
    }
  }
  void Flush() {
    if (used_ > 0 && !failed_ &&
        client_.write(reinterpret_cast<const uint8_t*>(buffer_), used_) != used_) {
      failed_ = true;  // the client has gone
    }
    used_ = 0;
  }

 private:
  void Byte(char c) {
    buffer_[used_++] = c;
    if (used_ == size_) Flush();
  }

  Client& client_;
  char* buffer_;
  size_t size_;
  size_t used_ = 0;
  bool failed_ = false;
};

// The status line's code and words, in flash on AVR.
inline const char* StatusText(int code) {
  static const char k200[] VARNELLE_FLASH = "200 OK";
  static const char k304[] VARNELLE_FLASH = "304 Not Modified";
  static const char k400[] VARNELLE_FLASH = "400 Bad Request";
  static const char k404[] VARNELLE_FLASH = "404 Not Found";
  static const char k405[] VARNELLE_FLASH = "405 Method Not Allowed";
  static const char k414[] VARNELLE_FLASH = "414 URI Too Long";
  static const char k431[] VARNELLE_FLASH = "431 Request Header Fields Too Large";
  switch (code) {
    case 200: return k200;
    case 304: return k304;
    case 404: return k404;
    case 405: return k405;
    case 414: return k414;
    case 431: return k431;
    default: return k400;
  }
}

template <class Client>
void WriteAnswer(Client& client, char* buffer, size_t size, int code, const VarnelleAsset* found, Method method) {
  static const char kVersion[] VARNELLE_FLASH = "HTTP/1.1 ";
  static const char kLineEnd[] VARNELLE_FLASH = "\r\n";
  static const char kType[] VARNELLE_FLASH = "Content-Type: ";
  static const char kPlainText[] VARNELLE_FLASH = "text/plain; charset=utf-8";
  static const char kLength[] VARNELLE_FLASH = "Content-Length: ";
  static const char kGzip[] VARNELLE_FLASH = "Content-Encoding: gzip\r\n";
  static const char kETag[] VARNELLE_FLASH = "ETag: ";
  static const char kNoCache[] VARNELLE_FLASH = "Cache-Control: no-cache\r\n";
  static const char kAllow[] VARNELLE_FLASH = "Allow: GET, HEAD\r\n";
  static const char kClose[] VARNELLE_FLASH = "Connection: close\r\n\r\n";
  Answer<Client> answer(client, buffer, size);
  VarnelleAsset asset = VarnelleAsset();
  if (found != 0) ReadEntry(found, asset);
  const char* status = StatusText(code);
  answer.Text(kVersion);
  answer.Text(status);
  answer.Text(kLineEnd);
  const bool ofAsset = code == 200 || code == 304;
  if (code != 304) {
    answer.Text(kType);
    answer.Text(code == 200 ? asset.type : kPlainText);
    answer.Text(kLineEnd);
    answer.Text(kLength);
    // An error's body is its status line's words.
    answer.Number(code == 200 ? asset.size : FlashTextLength(status) + 1);
    answer.Text(kLineEnd);
  }
  if (code == 200 && asset.gzip) answer.Text(kGzip);
  if (ofAsset) {
    answer.Text(kETag);
    answer.Text(asset.etag);
    answer.Text(kLineEnd);
    answer.Text(kNoCache);
  }
  if (code == 405) answer.Text(kAllow);
  answer.Text(kClose);
  if (method != kHead && code == 200) {
    answer.Data(asset);
  } else if (method != kHead && code != 304) {
    answer.Text(status);
    answer.Text(kLineEnd + 1);  // a line feed
  }
  answer.Flush();
}

inline Method MethodOf(const char* line) {
  static const char kGetMethod[] VARNELLE_FLASH = "GET ";
  static const char kHeadMethod[] VARNELLE_FLASH = "HEAD ";
  return StartsWithFlashText(line, kGetMethod, false)    ? kGet
         : StartsWithFlashText(line, kHeadMethod, false) ? kHead
                                                         : kOtherMethod;
}

// The request line's method and target: the status it leads to, and the
// asset for a 200.
inline int ReadRequestLine(char* line, const VarnelleAsset* table, unsigned int count, bool spa, Method& method,
                           const VarnelleAsset*& found) {
  char* target = strchr(line, ' ');
  if (target == 0 || target == line) return 400;
  ++target;
  method = MethodOf(line);
  if (method == kOtherMethod) return 405;
  char* targetEnd = strchr(target, ' ');
  if (targetEnd != 0) *targetEnd = 0;
  if (target[0] != '/') return 400;
  found = FindAsset(table, count, target, spa);
  return found != 0 ? 200 : 404;
}

// A Content-Length value, as far as draining needs it.
inline unsigned long BodyLength(const char* value) {
  while (*value == ' ' || *value == '\t') ++value;
  unsigned long length = 0;
  for (; *value >= '0' && *value <= '9' && length <= kDrainLimit; ++value) length = length * 10 + (*value - '0');
  return length;
}

// A connection closed with request bytes unread is reset, and a reset can
// cut the answer short at the client: what the client has sent is read and
// dropped, up to kDrainLimit bytes, and while the request's time lasts the
// rest of a body is awaited: bodyLeft bytes, or a chunked body's last chunk
// ("0" and a blank line; data that holds those bytes only ends the wait early).
template <class Client>
void Drain(Client& client, unsigned long start, unsigned long bodyLeft, bool chunked) {
  static const char kLastChunk[] VARNELLE_FLASH = "0\r\n\r\n";
  size_t matched = chunked ? 0 : FlashTextLength(kLastChunk);
  for (unsigned long count = 0; count < kDrainLimit; ++count) {
    while (client.available() <= 0) {
      const bool awaited = bodyLeft > 0 || TextByte(kLastChunk + matched) != 0;
      if (!awaited || !client.connected() || millis() - start >= kRequestTimeLimit) return;
    }
    const int c = client.read();
    if (c < 0) continue;
    if (bodyLeft > 0) --bodyLeft;
    if (TextByte(kLastChunk + matched) != 0) {
      matched = c == TextByte(kLastChunk + matched) ? matched + 1 : c == '0' ? 1 : 0;
    }
  }
}

// Answers one request from client; returns at once, without an answer, when
// the request has not come whole within the time limit or the client has
// gone. The caller closes the connection.
template <size_t kBufferSize, class Client>
void Serve(Client& client, const VarnelleAsset* table, unsigned int count, bool spa) {
  // The Ethernet library writes at most one socket buffer (2 KB on a W5100)
  // of a larger write and still says it wrote it all.
  static_assert(kBufferSize <= 2048, "one write must fit a W5100 socket buffer");
  static const char kIfNoneMatch[] VARNELLE_FLASH = "if-none-match:";
  static const char kContentLength[] VARNELLE_FLASH = "content-length:";
  static const char kTransferEncoding[] VARNELLE_FLASH = "transfer-encoding:";
  const unsigned long start = millis();
  char buffer[kBufferSize];
  LineEnd end = ReadLine(client, start, buffer, sizeof buffer, true);
  if (end == kClientGone) return;
  Method method = MethodOf(buffer);
  const VarnelleAsset* found = 0;
  int code = end == kLineTooLong ? 414 : ReadRequestLine(buffer, table, count, spa, method, found);
  unsigned long bodyLength = 0;
  bool chunked = false;
  // The whole head is read before answering, and what follows it after.
  while ((end = ReadLine(client, start, buffer, sizeof buffer, false)) != kClientGone) {
    if (end == kLineEmpty) {
      WriteAnswer(client, buffer, sizeof buffer, code, found, method);
      Drain(client, start, bodyLength, chunked);
      return;
    }
    if (end == kLineWhole && StartsWithFlashText(buffer, kContentLength, true)) {
      bodyLength = BodyLength(buffer + FlashTextLength(kContentLength));
    }
    // A request's only transfer coding with a body is chunked.
    if (StartsWithFlashText(buffer, kTransferEncoding, true)) chunked = true;
    if (code == 200 && StartsWithFlashText(buffer, kIfNoneMatch, true)) {
      VarnelleAsset asset = VarnelleAsset();
      ReadEntry(found, asset);
      if (end == kLineTooLong) {
        code = 431;
      } else if (NamesETag(buffer + FlashTextLength(kIfNoneMatch), asset.etag)) {
        code = 304;
      }
    }
  }
}

}  // namespace varnelle

#endif
