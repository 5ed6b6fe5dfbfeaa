// The manifest: plain ASCII, no XML declaration, only the execution level;
// no common controls 6, so every control keeps the classic look.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "varnelle_module.h"

namespace resources {
namespace {

const char kManifest[] =
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
    "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
    "    <security>\n"
    "      <requestedPrivileges>\n"
    "        <requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>\n"
    "      </requestedPrivileges>\n"
    "    </security>\n"
    "  </trustInfo>\n"
    "</assembly>\n";

TEST(Manifest, IsTheOnlyOneInUsEnglish) {
    EXPECT_EQ(ResourceIds(RT_MANIFEST), std::vector<int>{1});
    EXPECT_EQ(ResourceLanguages(RT_MANIFEST, MAKEINTRESOURCEW(1)), std::vector<WORD>{kEnglishUs});
}

TEST(Manifest, AsksOnlyToRunAsInvoker) {
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_MANIFEST, 1, kEnglishUs);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kManifest);
}

}  // namespace
}  // namespace resources
