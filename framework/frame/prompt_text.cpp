#include "framework/frame/prompt_text.h"

#include "framework/base/module_state.h"

bool LoadResourceString(UINT nID, std::string* pText) {
    // A zero length asks for a read-only pointer to the text itself.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return false;
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    pText->assign(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, pText->data(), bytes, nullptr, nullptr);
    return true;
}

std::string LoadStatusPrompt(UINT nID) {
    std::string text;
    if (!LoadResourceString(nID, &text))
        return std::string();
    return text.substr(0, text.find('\n'));
}

std::string LoadToolTipText(UINT nID) {
    std::string text;
    if (!LoadResourceString(nID, &text))
        return std::string();
    const std::string::size_type lineFeed = text.find('\n');
    return lineFeed == std::string::npos ? std::string() : text.substr(lineFeed + 1);
}
