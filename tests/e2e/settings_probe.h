#pragma once
#include <windows.h>

#include <string>

// The program's settings in the user's registry, read and reset from outside.
namespace settings {

// One stored value: its registry type and its raw bytes.
struct Value {
  DWORD type = REG_NONE;
  std::string bytes;
};

// Removes the program's whole settings key, as on a machine where it never ran.
bool Reset();
// Writes a REG_SZ value, as the program stores a string setting.
bool WriteString(const wchar_t* section, const wchar_t* entry, const std::wstring& value);

// Reads entry `entry` of section `section`; false when it is not there.
bool Read(const wchar_t* section, const wchar_t* entry, Value* value);

// The bytes of a REG_SZ value without its terminating NUL, in the ANSI code page.
std::string AnsiString(const Value& value);
DWORD Dword(const Value& value);

}  // namespace settings
