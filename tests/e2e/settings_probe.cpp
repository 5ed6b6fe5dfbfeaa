/*
 * Reaches the program's settings in the current user's registry directly, under an application key
 * nested in a company key. Reset clears the company key so each test starts with no settings.
 * WriteString and Read work on one value under a section subkey, and AnsiString and Dword decode
 * the raw bytes that Read returns.
 */
#include "settings_probe.h"

#include <cstring>

#include "e2e_options.h"

namespace settings {
namespace {

const wchar_t kCompanyKey[] = L"Software\\Varnelle for Zezoroza sketch";
const wchar_t kAppKey[] = L"Software\\Varnelle for Zezoroza sketch\\Varnelle";

}  // namespace

bool Reset() {
  const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, kCompanyKey);
  // A key that is already absent is not an error.
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return false;
  RegDeleteKeyW(HKEY_CURRENT_USER, kCompanyKey);
  HKEY key = nullptr;
  // Success is judged by whether the key can still be opened, not by the results of the delete
  // calls.
  const bool gone = RegOpenKeyExW(HKEY_CURRENT_USER, kCompanyKey, 0, KEY_READ, &key) != ERROR_SUCCESS;
  if (key) RegCloseKey(key);
  return gone;
}

bool WriteString(const wchar_t* section, const wchar_t* entry, const std::wstring& value) {
  const std::wstring path = std::wstring(kAppKey) + L"\\" + section;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  // The size counts the terminating NUL, so "abc" is stored as 4 wide characters, which is 8
  // bytes.
  const DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const bool written =
      RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

bool Read(const wchar_t* section, const wchar_t* entry, Value* value) {
  const std::wstring path = std::wstring(kAppKey) + L"\\" + section;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD size = 0;
  // The first query passes no buffer, so it only learns the type and the byte count; the second
  // query fills a buffer of that size.
  LSTATUS status = RegQueryValueExW(key, entry, nullptr, &value->type, nullptr, &size);
  std::string bytes(size, '\0');
  if (status == ERROR_SUCCESS && size > 0) {
    status = RegQueryValueExW(key, entry, nullptr, &value->type,
                              reinterpret_cast<BYTE*>(&bytes[0]), &size);
  }
  RegCloseKey(key);
  // Only as many bytes as the last query reported are kept.
  value->bytes.assign(bytes.data(), size);
  return status == ERROR_SUCCESS;
}

std::string AnsiString(const Value& value) {
  // Read through the wide API: UTF-16 with its terminating NUL.
  std::wstring text(value.bytes.size() / sizeof(wchar_t), L'\0');
  // With an odd byte count, the division above drops the last byte.
  if (!text.empty()) std::memcpy(&text[0], value.bytes.data(), text.size() * sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return ToAnsi(text);
}

DWORD Dword(const Value& value) {
  DWORD number = 0;
  // Anything but exactly four bytes gives 0, and so does an empty value.
  if (value.bytes.size() == sizeof number) std::memcpy(&number, value.bytes.data(), sizeof number);
  return number;
}

}  // namespace settings
