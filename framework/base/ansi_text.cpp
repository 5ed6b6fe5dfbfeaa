/*
 * Each conversion makes two calls: the first measures the output in characters or bytes, and the
 * second fills a buffer of exactly that size. Empty input, or a measuring call that fails, gives
 * an empty result.
 */
#include "framework/base/ansi_text.h"

#include <windows.h>

std::wstring WideFromAnsi(const std::string& text) {
    const int size = static_cast<int>(text.size());
    // Empty input skips the call, since the API fails on a zero length.
    const int length = size ? ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0) : 0;
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

CString AnsiFromWide(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    const int bytes = size ? ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr) : 0;
    std::string narrow(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
    return CString(std::move(narrow));
}
