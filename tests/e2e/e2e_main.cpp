#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "e2e_options.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::wstring error;
  if (!E2eOptions::Parse(&error)) {
    std::fprintf(stderr, "%ls\n", error.c_str());
    return 2;
  }
  // The expectations hold Shift_JIS bytes: they only mean something when the
  // program runs with the Japanese ANSI code page.
  if (GetACP() != 932) {
    std::fprintf(stderr, "the ANSI code page is %u, not 932: run with LANG=ja_JP.UTF-8\n", GetACP());
    return 2;
  }
  return RUN_ALL_TESTS();
}
