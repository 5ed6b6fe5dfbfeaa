// Accelerator table 128: thirteen virtual-key entries in order.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "varnelle_module.h"

namespace resources {
namespace {

// The ACCEL fields without padding, so that vectors can be compared and printed.
struct Shortcut {
    BYTE modifiers;  // FVIRTKEY with FCONTROL, FSHIFT or FALT; never FNOINVERT
    WORD key;
    WORD command;
};

bool operator==(const Shortcut& a, const Shortcut& b) {
    return a.modifiers == b.modifiers && a.key == b.key && a.command == b.command;
}

void PrintTo(const Shortcut& s, std::ostream* os) {
    *os << "{" << int(s.modifiers) << ", " << s.key << ", " << s.command << "}";
}

// FVIRTKEY makes each key a virtual-key code; letters use their uppercase character codes. Two
// shortcuts may share a command, as with 57643 here.
TEST(AcceleratorTable, HoldsTheThirteenShortcutsInOrder) {
    const BYTE kCtrl = FVIRTKEY | FCONTROL;
    const BYTE kShift = FVIRTKEY | FSHIFT;
    const BYTE kAlt = FVIRTKEY | FALT;
    const std::vector<Shortcut> expected = {
        {kCtrl, 'N', 57600},      {kCtrl, 'O', 57601},      {kCtrl, 'S', 57603},
        {kCtrl, 'Z', 57643},      {kCtrl, 'X', 57635},      {kCtrl, 'C', 57634},
        {kCtrl, 'V', 57637},      {kAlt, VK_BACK, 57643},   {kShift, VK_DELETE, 57635},
        {kCtrl, VK_INSERT, 57634}, {kShift, VK_INSERT, 57637}, {FVIRTKEY, VK_F6, 57680},
        {kShift, VK_F6, 57681},
    };
    HACCEL table = ::LoadAcceleratorsW(Varnelle(), MAKEINTRESOURCEW(128));
    ASSERT_NE(table, nullptr);
    // Called with a null buffer, CopyAcceleratorTableW returns the entry count; the second call
    // fills the vector, after which the table is destroyed.
    std::vector<ACCEL> entries(static_cast<std::size_t>(::CopyAcceleratorTableW(table, nullptr, 0)));
    ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    ::DestroyAcceleratorTable(table);
    std::vector<Shortcut> shortcuts;
    for (const ACCEL& entry : entries) shortcuts.push_back({entry.fVirt, entry.key, entry.cmd});
    EXPECT_EQ(shortcuts, expected);
}

}  // namespace
}  // namespace resources
