/*
 * Builds small HTML pages by joining fixed markup with text that goes through one escaping
 * routine, so that markup inside the text shows as characters.
 */
#include "debug/cgi/TextHTML.h"

namespace qm {
namespace {

constexpr std::string_view kHead = "<HTML><HEAD><TITLE></TITLE></HEAD><BODY>";
constexpr std::string_view kTail = "</BODY></HTML>";

// Going byte by byte does not split UTF-8 characters, since their multi-byte forms contain no
// ASCII bytes.
void AppendEscaped(std::string& page, std::string_view text) {
  for (const char ch : text) {
    switch (ch) {
      case '"': page += "&quot;"; break;
      case '&': page += "&amp;"; break;
      case '<': page += "&lt;"; break;
      case '>': page += "&gt;"; break;
      default: page += ch; break;
    }
  }
}

}  // namespace

std::string MakeTextHTML(std::string_view text) {
  std::string page(kHead);
  // An estimate only: escaping turns one '"' into six bytes, and the string then grows by itself.
  page.reserve(page.size() + text.size() + kTail.size());
  AppendEscaped(page, text);
  page += kTail;
  return page;
}

std::string MakeTextHTMLWithLines(std::string_view text, std::string_view lines) {
  std::string page(kHead);
  page.reserve(page.size() + text.size() + lines.size() + kTail.size() + 16);
  page += "<P>";
  AppendEscaped(page, text);
  page += "</P><PRE>";
  AppendEscaped(page, lines);
  page += "</PRE>";
  page += kTail;
  return page;
}

std::string MakePlainTextHTML(std::string_view utf8Text) {
  // The charset is fixed here, so the caller must convert the text to UTF-8 first.
  std::string page = "<HTML><HEAD><META charset=\"UTF-8\"><TITLE></TITLE></HEAD><BODY><PRE style=\"white-space: pre-wrap\">";
  page.reserve(page.size() + utf8Text.size() + 32);
  AppendEscaped(page, utf8Text);
  page += "</PRE>";
  page += kTail;
  return page;
}

}  // namespace qm
