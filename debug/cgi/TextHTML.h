// A message shown in a browser window in place of a response, as a minimal HTML page.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Text between a fixed page head and tail, with '"', '&', '<' and '>' escaped and line ends kept.
std::string MakeTextHTML(std::string_view text);
// The same page with the text as a paragraph followed by lines shown as they are (a response's
// header, a text response): their line ends would run together in HTML.
std::string MakeTextHTMLWithLines(std::string_view text, std::string_view lines);
// A text response as a page of UTF-8 text shown as it is, lines wrapped at the window's edge.
std::string MakePlainTextHTML(std::string_view utf8Text);

}  // namespace qm
