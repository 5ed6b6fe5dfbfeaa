// Writes texts that break C string literals as literals, by the one set of
// rules, into quoted.inc in the output folder, and their bytes, one after
// another, into expected.bin: every byte followed by digits that an escape
// could swallow, every trigraph, question marks at the seams of adjacent
// literals, an empty text.
#include <cstdio>
#include <string>
#include <vector>

#include "c_string_literal.h"
#include "write_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c_string_literal_generator OUT_FOLDER\n");
        return 2;
    }
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
        everyByte += "07f";
    }
    std::string trigraphs;
    for (const char last : std::string("=/'()!<>-")) {
        trigraphs += std::string("?") + "?" + last + ' ';
    }
    const std::vector<std::string> texts = {
        everyByte, trigraphs + "???? ?\"? \\? ?\\", "?", "", "a\tb\nc\rd\x1B[0m\"e\"",
    };
    std::string literals;
    std::string expected;
    for (const std::string& text : texts) {
        const std::string quoted = varnelle::QuotedCString(text);
        literals += "  {" + quoted + ", sizeof " + quoted + " - 1},\n";
        expected += text;
    }
    // Adjacent literals, which the compiler joins: "?" then "?=" stays apart.
    const std::string joined = varnelle::QuotedCString("a?") + " " + varnelle::QuotedCString("?=b");
    literals += "  {" + joined + ", sizeof " + joined + " - 1},\n";
    expected += std::string("a?") + "?=b";
    const std::string folder = argv[1];
    if (!varnelle::test::WriteFile(folder + "/quoted.inc", literals) ||
        !varnelle::test::WriteFile(folder + "/expected.bin", expected)) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
