#pragma once

#include <string>
#include <string_view>

namespace varnelle {

// Whether text can name a C variable: a letter or '_', then letters,
// digits and '_' (ASCII only, as every compiler takes), and no keyword of
// C or C++.
bool IsCIdentifier(std::string_view text);
bool IsCKeyword(std::string_view text);
// Whether C++ keeps the name for itself: "__" anywhere, or '_' and a
// capital letter at the start. No name we make is one.
bool IsReservedCName(std::string_view text);

// The C name for a file's contents, made from its file name:
// "data/index.html" -> "index_html", "404.html" -> "page_404_html",
// "ロゴ.svg" -> "svg", "class" -> "page_class"; standard input ("-" or
// empty) -> "page".
std::string IdentifierFromPath(std::string_view path);

// The name of something that belongs to name: "index_html" and "gz" ->
// "index_html_gz". One '_' joins them even when name ends in '_', so that
// a joined name holds no "__".
std::string JoinCName(std::string_view name, std::string_view suffix);

}  // namespace varnelle
