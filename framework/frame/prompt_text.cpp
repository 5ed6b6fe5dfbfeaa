/*
 * Both halves come from one string split at its first line feed; a string with none is all status
 * prompt and no tooltip.
 */
#include "framework/frame/prompt_text.h"

#include "framework/base/resource_string.h"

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
