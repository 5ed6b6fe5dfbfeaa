#pragma once
#include <string>

// The system clipboard as another program sees it.
namespace clipboard {

// Empties it, so a copy that does not happen cannot pass for one.
bool Clear();
// Waits until text is there and returns its CF_TEXT bytes (up to the NUL);
// false when none comes in time.
bool ReadText(std::string* text);

}  // namespace clipboard
