// The form's two settings: read when it is built, shown by its initial
// update, written when it goes.
#include "gui_support.h"

#include "resource.h"
#include "varnelle_view.h"

namespace gui {
namespace {

using FormSettingsTest = FormTest;

// Nothing is stored yet, so the form starts with its defaults. Closing still writes both settings
// with their own types: an empty string for the path and the DWORD 0 for the mode.
TEST_F(FormSettingsTest, FirstStartShowsAnEmptyFormWithStringChecked) {
    StartApp();
    EXPECT_EQ("", WindowTextA(IDC_SOURCE_PATH));
    EXPECT_EQ(0, ListCount());
    EXPECT_FALSE(IsEnabled(IDC_COPY));
    EXPECT_TRUE(IsEnabled(IDC_CONVERT));
    EXPECT_TRUE(IsEnabled(IDC_BROWSE));
    EXPECT_EQ(BST_CHECKED, CheckState(IDC_MODE_STRING));
    EXPECT_EQ(BST_UNCHECKED, CheckState(IDC_MODE_CHAR));

    CloseApp();
    EXPECT_EQ(StringValue(""), ReadSetting("file", "html"));
    EXPECT_EQ(DwordValue(0), ReadSetting("mode", "convert"));
}

// Only 0 and 1 check a button. Any other stored value, such as 2 or 0xFFFFFFFF, leaves both
// buttons unchecked and stays in m_nConvertMode unchanged. Closing writes that same value back
// rather than a default.
TEST_F(FormSettingsTest, StoredStyleSetsTheRadioButtonsAndIsWrittenBackUnchanged) {
    struct Case {
        DWORD stored;
        int stringCheck;
        int charCheck;
    };
    const Case cases[] = {
        {0, BST_CHECKED, BST_UNCHECKED},
        {1, BST_UNCHECKED, BST_CHECKED},
        {2, BST_UNCHECKED, BST_UNCHECKED},
        {0xFFFFFFFF, BST_UNCHECKED, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case clears the settings first, because the previous case's CloseApp has just
        // written its own mode back.
        DeleteSettings();
        WriteSettingDword("mode", "convert", c.stored);
        StartApp();
        // The cast makes 0xFFFFFFFF compare as -1, the value the int member holds for it.
        EXPECT_EQ(static_cast<int>(c.stored), View()->m_nConvertMode);
        EXPECT_EQ(c.stringCheck, CheckState(IDC_MODE_STRING));
        EXPECT_EQ(c.charCheck, CheckState(IDC_MODE_CHAR));
        CloseApp();
        EXPECT_EQ(DwordValue(c.stored), ReadSetting("mode", "convert"));
    }
}

// The stored file is loaded when the form starts. Its two CR LF lines become two entries without
// their line ends, nothing is selected, and copy stays disabled until a conversion.
TEST_F(FormSettingsTest, StoredPathIsShownAndItsFileLoaded) {
    const std::string path = WriteTempFile("stored.htm", "<html>\r\n<body>\r\n");
    WriteSettingString("file", "html", path);
    StartApp();
    EXPECT_EQ(path, WindowTextA(IDC_SOURCE_PATH));
    EXPECT_EQ((Lines{"<html>", "<body>"}), Entries());
    EXPECT_EQ(2, ListCount());
    EXPECT_TRUE(SelectedIndexes().empty());
    EXPECT_FALSE(IsEnabled(IDC_COPY));
}

// A path whose file is missing is still shown, and it is written back unchanged even though the
// list stays empty.
TEST_F(FormSettingsTest, StoredPathOfADeletedFileIsShownAndKeptWithAnEmptyList) {
    const std::string path = TempPath("deleted.htm");
    ::DeleteFileA(path.c_str());
    WriteSettingString("file", "html", path);
    StartApp();
    EXPECT_EQ(path, WindowTextA(IDC_SOURCE_PATH));
    EXPECT_EQ(0, ListCount());
    EXPECT_FALSE(IsEnabled(IDC_COPY));
    CloseApp();
    EXPECT_EQ(StringValue(path), ReadSetting("file", "html"));
}

// A DWORD under "file" and the string "1" under "mode" both read as the defaults, so "1" is not
// taken as the char style. Closing then rewrites each value with its proper type.
TEST_F(FormSettingsTest, WronglyTypedSettingsReadAsDefaultsAndAreWrittenWithTheirTypes) {
    WriteSettingDword("file", "html", 7);
    WriteSettingString("mode", "convert", "1");
    StartApp();
    EXPECT_EQ("", WindowTextA(IDC_SOURCE_PATH));
    EXPECT_EQ(0, View()->m_nConvertMode);
    EXPECT_EQ(BST_CHECKED, CheckState(IDC_MODE_STRING));
    CloseApp();
    EXPECT_EQ(StringValue(""), ReadSetting("file", "html"));
    EXPECT_EQ(DwordValue(0), ReadSetting("mode", "convert"));
}

TEST_F(FormSettingsTest, ChosenStyleAndPathAreWrittenWhenTheFormGoes) {
    const std::string path = WriteTempFile("chosen.htm", "x\n");
    StartApp();
    View()->m_strSourcePath = path.c_str();  // as a browse would leave it
    // Clicking the char button makes the mode 1, which CloseApp then writes.
    Click(IDC_MODE_CHAR);
    CloseApp();
    EXPECT_EQ(StringValue(path), ReadSetting("file", "html"));
    EXPECT_EQ(DwordValue(1), ReadSetting("mode", "convert"));

    StartApp();  // the next run starts with them
    EXPECT_EQ(path, WindowTextA(IDC_SOURCE_PATH));
    EXPECT_EQ(BST_UNCHECKED, CheckState(IDC_MODE_STRING));
    EXPECT_EQ(BST_CHECKED, CheckState(IDC_MODE_CHAR));
    // The stored path is loaded again, so "x\n" gives its one entry.
    EXPECT_EQ((Lines{"x"}), Entries());
}

}  // namespace
}  // namespace gui
