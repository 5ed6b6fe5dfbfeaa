/*
 * Tests whether text can name a C variable and builds such names from file paths.
 * IdentifierFromPath keeps the ASCII letters and digits of the file name and folds each run of
 * other bytes into one '_'. Where the result is empty, starts with a digit or is a keyword, it
 * falls back to, or prefixes, "page". JoinCName adds a suffix after exactly one '_'.
 */
#include "c_identifier.h"

#include <algorithm>
#include <iterator>

namespace varnelle {

namespace {

// C's and C++'s.
// clang-format off
constexpr std::string_view kKeywords[] = {
    "alignas",   "alignof",      "and",         "and_eq",     "asm",          "auto",          "bitand",
    "bitor",     "bool",         "break",       "case",       "catch",        "char",          "char16_t",
    "char32_t",  "char8_t",      "class",       "co_await",   "co_return",    "co_yield",      "compl",
    "concept",   "const",        "const_cast",  "consteval",  "constexpr",    "constinit",     "continue",
    "decltype",  "default",      "delete",      "do",         "double",       "dynamic_cast",  "else",
    "enum",      "explicit",     "export",      "extern",     "false",        "float",         "for",
    "friend",    "goto",         "if",          "inline",     "int",          "long",          "mutable",
    "namespace", "new",          "noexcept",    "not",        "not_eq",       "nullptr",       "operator",
    "or",        "or_eq",        "private",     "protected",  "public",       "register",      "reinterpret_cast",
    "requires",  "restrict",     "return",      "short",      "signed",       "sizeof",        "static",
    "static_assert", "static_cast", "struct",   "switch",     "template",     "this",          "thread_local",
    "throw",     "true",         "try",         "typedef",    "typeid",       "typename",      "typeof",
    "typeof_unqual", "union",    "unsigned",    "using",      "virtual",      "void",          "volatile",
    "wchar_t",   "while",        "xor",         "xor_eq"};
// clang-format on

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A lone "_" or "_a" is not reserved; "_A" and "a__b" are.
bool IsReservedCName(std::string_view text) {
    return text.find("__") != std::string_view::npos ||
           (text.size() > 1 && text[0] == '_' && text[1] >= 'A' && text[1] <= 'Z');
}

bool IsCKeyword(std::string_view text) {
    return std::find(std::begin(kKeywords), std::end(kKeywords), text) != std::end(kKeywords);
}

bool IsCIdentifier(std::string_view text) {
    // Empty text and a leading digit fail at once, e.g. "404_html", so the loop below only checks
    // each byte's class.
    if (text.empty() || IsAsciiDigit(text.front())) {
        return false;
    }
    for (const char c : text) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
            return false;
        }
    }
    // Keywords are checked last, so "class" passes the byte scan and is refused only here.
    return !IsCKeyword(text);
}

std::string IdentifierFromPath(std::string_view path) {
    // "-" names standard input and gives an empty name, so "page". FileName drops everything up to
    // the last '/' or '\\', e.g. "data/index.html" -> "index.html".
    const std::string_view name = path == "-" ? std::string_view() : FileName(path);
    // Every run of other bytes becomes one '_', none at the start: C++
    // keeps names with "__" or a leading '_' for itself.
    std::string identifier;
    for (const char c : name) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
            identifier += c;
        } else if (!identifier.empty() && identifier.back() != '_') {
            identifier += '_';
        }
    }
    // Nothing ASCII-alphanumeric in the name, e.g. "...", leaves it empty here.
    if (identifier.empty()) {
        return "page";
    }
    // Only a leading digit or a keyword can fail here, and the prefix cures both: "404_html" ->
    // "page_404_html".
    return IsCIdentifier(identifier) ? identifier : "page_" + identifier;
}

std::string JoinCName(std::string_view name, std::string_view suffix) {
    // Trailing '_' is cut before joining: "x__" and "gz" -> "x_gz"; an empty or all-'_' name gives
    // "_gz".
    const std::size_t end = name.find_last_not_of('_');
    const std::string_view stem = end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
    return std::string(stem) + "_" + std::string(suffix);
}

}  // namespace varnelle
