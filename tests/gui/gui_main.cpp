// The GUI tests run with the application object of the program itself,
// initialised as the entry point would, without its message loop.
#include <gtest/gtest.h>

#include <windows.h>

#include "varnelle_app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    static char commandLine[] = "";
    // The user's own settings stay untouched: every form the tests make
    // reads and writes the scratch key that gui::kSettingsKey names.
    theApp.m_strSettingsKey = "Varnelle GUI Test Scratch";
    if (!PrepareApplication(::GetModuleHandleA(nullptr), commandLine, SW_HIDE))
        return 2;
    return RUN_ALL_TESTS();
}
