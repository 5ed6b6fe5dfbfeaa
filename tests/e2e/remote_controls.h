#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Reads and works the controls of another process through window messages.
// Every message is sent with a time limit, so a hung program fails the test
// instead of blocking it. Texts come back as bytes in the ANSI code page.
namespace remote {

// Wine 8 answers a cross-process WM_GETTEXT or LB_GETTEXT sent with the ANSI
// message in UTF-16, so texts are fetched wide and converted here.
std::string TextOf(HWND window);
std::vector<std::string> ListEntries(HWND listBox);
std::vector<int> SelectedIndices(HWND listBox);

// Takes every entry out of the selection, then selects the given ones, as a
// Ctrl+click on each would.
bool SelectOnly(HWND listBox, const std::vector<int>& indices);

bool IsChecked(HWND button);
bool IsEnabled(HWND window);

// A click that returns once the program has handled it.
bool Click(HWND button);
// A click that returns at once: for buttons that open a modal dialog.
bool PostClick(HWND button);

}  // namespace remote
