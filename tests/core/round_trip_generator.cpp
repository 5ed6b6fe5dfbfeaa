// Converts a page in both styles and writes the lines as copying all of them
// right after a conversion gives them: string_lines.inc and char_lines.inc
// in the output folder; and the definition of the progmem style,
// progmem_lines.inc.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "chunked_streams.h"
#include "clipboard_export.h"
#include "line_converter.h"
#include "source_reader.h"
#include "write_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: round_trip_generator PAGE OUT_FOLDER\n");
        return 2;
    }
    const std::optional<varnelle::SourcePage> page = varnelle::ReadSourceLines(argv[1]);
    if (!page) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[2];
    const std::pair<int, const char*> styles[] = {{varnelle::kConvertString, "string_lines.inc"},
                                                  {varnelle::kConvertChar, "char_lines.inc"}};
    for (const auto& [mode, name] : styles) {
        const varnelle::LineList lines = varnelle::ConvertLines(page->lines, page->endsLine, mode);
        const std::string text = varnelle::JoinSelectedLines(lines, std::vector<bool>(lines.size(), true));
        if (!varnelle::test::WriteFile(folder + "/" + name, text)) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
            return 1;
        }
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string definition = varnelle::test::ConvertInChunks(bytes, varnelle::kConvertProgmem, 64 * 1024);
    if (!varnelle::test::WriteFile(folder + "/progmem_lines.inc", definition)) {
        std::fprintf(stderr, "cannot write %s/progmem_lines.inc\n", folder.c_str());
        return 1;
    }
    return 0;
}
