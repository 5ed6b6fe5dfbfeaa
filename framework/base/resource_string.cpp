#include "framework/base/resource_string.h"

#include <string>

#include "framework/base/ansi_text.h"
#include "framework/base/module_state.h"

CString LoadResourceString(UINT nID) {
    // LoadStringA cannot say how long a string is, so ask for the wide
    // text in place, which can, and convert it.
    const wchar_t* text = nullptr;
    int length = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return CString();
    return AnsiFromWide(std::wstring(text, static_cast<size_t>(length)));
}

bool LoadResourceString(UINT nID, std::string* pText) {
    *pText = LoadResourceString(nID).Str();
    return !pText->empty();
}

CString FormatResourceString(UINT nID, LPCSTR lpszArgument) {
    std::string text = LoadResourceString(nID).Str();
    const std::string argument = lpszArgument ? lpszArgument : "";
    for (std::string::size_type at = text.find("%1"); at != std::string::npos;
         at = text.find("%1", at + argument.size()))
        text.replace(at, 2, argument);
    return CString(std::move(text));
}
