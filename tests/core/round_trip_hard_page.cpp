// Writes a page made of what breaks sketches, and the text a sketch must
// rebuild from it: a 10,000-byte minified script line full of string
// literals, CR LF and CR-only line ends, a NUL, UTF-8 Japanese lines ending
// in bytes that look like lead bytes of code page 932, trigraphs, control
// bytes before hex digits, and a last line without a line end.
#include <cstdio>
#include <string>

#include "write_file.h"

namespace {

struct Page {
    std::string bytes;
    std::string expected;

    // Text as it stands in both.
    void Text(const std::string& text) {
        bytes += text;
        expected += text;
    }
    // A line end as written in the file; the sketch gets an LF.
    void LineEnd(const char* written) {
        bytes += written;
        expected += '\n';
    }
    // Bytes the sketch does not get.
    void Dropped(const std::string& dropped) { bytes += dropped; }
};

std::string MinifiedScript(std::size_t length) {
    const std::string part =
        "var a=\"x\\\"y\",b='%d%%\\\\',c=/\\d+\"/g;if(a){return \"\xE3\x81\x99\"}s+=\"\xE3\x80\x82\";";
    std::string script = "<script>";
    while (script.size() + part.size() + 9 <= length) {
        script += part;
    }
    script.append(length - script.size() - 9, ';');
    return script + "</script>";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: round_trip_hard_page PAGE EXPECTED\n");
        return 2;
    }
    Page page;
    page.Text("<!DOCTYPE html>");
    page.LineEnd("\n");
    page.Text("<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>\xE6\xB8\xA9\xE5\xBA\xA6</title></head>");
    page.LineEnd("\r\n");
    page.Text("<body><p>\xE6\xB8\xA9\xE5\xBA\xA6\xE3\x82\x92\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82");
    page.LineEnd("\n");
    page.Text("\xE9\x80\x81\xE4\xBF\xA1\xE4\xB8\xAD\xE3\x81\xA7\xE3\x81\x99");
    page.LineEnd("\r\n");
    page.Text("\xE5\xAE\x8C\xE4\xBA\x86\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82");
    page.LineEnd("\r");
    page.Text(MinifiedScript(10000));
    page.LineEnd("\n");
    // Script's ??= and "??/" are trigraphs to a strict compiler; control
    // bytes are followed by what a hex escape would swallow.
    page.Text("<script>o.a ?" "?= \"?" "?/\";t='\x1B[0m'+'\x01" "BAD'+'\x7F" "f'</script>");
    page.LineEnd("\n");
    for (const char* line : {"<pre>cr", "only \"lines\"", "", "100% \\done"}) {
        page.Text(line);
        page.LineEnd("\r");
    }
    page.Text("<p>a NUL ");
    page.Dropped(std::string(1, '\0'));
    page.Text("is gone</p></body>");
    page.LineEnd("\r\n");
    page.Text("</html>");
    page.LineEnd("");  // the last line gets its line feed all the same
    using varnelle::test::WriteFile;
    if (!WriteFile(argv[1], page.bytes) || !WriteFile(argv[2], page.expected)) {
        std::fprintf(stderr, "cannot write the page\n");
        return 1;
    }
    return 0;
}
