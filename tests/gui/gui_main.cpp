// The GUI tests run with the application object of the program itself,
// initialised as the entry point would, without its message loop.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/application/win_app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    static char commandLine[] = "";
    if (!PrepareApplication(::GetModuleHandleA(nullptr), commandLine, SW_HIDE))
        return 2;
    return RUN_ALL_TESTS();
}
