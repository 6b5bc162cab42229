/*
 * Works out how a response body is to be decoded and marks an HTML page with a character set. A
 * content type value is cut into its media type and its charset parameter, and a charset name is
 * then looked up in a table of aliases. What a page says of itself is found separately, by
 * searching its first bytes instead of parsing it. Names are compared in lower case through
 * ASCII-only helpers, so the locale has no influence.
 */
#include "debug/cgi/ResponseCharset.h"

#include <array>
#include <utility>

#include "debug/cgi/HttpHeader.h"

namespace qm {
namespace {

// std::tolower would follow the locale and is undefined for negative values, which bytes from 0x80
// up have where char is signed.
char AsciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = AsciiLower(ch);
  return lower;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Aliases as browsers and the registry of character sets spell them, compared in lower case.
constexpr std::array<std::pair<std::string_view, TCharCode>, 23> kCharsets{{
    {"shift_jis", TCharCode::ccSJIS},   {"shift-jis", TCharCode::ccSJIS},    {"sjis", TCharCode::ccSJIS},
    {"x-sjis", TCharCode::ccSJIS},      {"ms_kanji", TCharCode::ccSJIS},     {"csshiftjis", TCharCode::ccSJIS},
    {"windows-31j", TCharCode::ccSJIS}, {"cp932", TCharCode::ccSJIS},        {"euc-jp", TCharCode::ccEUCJP},
    {"x-euc-jp", TCharCode::ccEUCJP},   {"eucjp", TCharCode::ccEUCJP},       {"cseucpkdfmtjapanese", TCharCode::ccEUCJP},
    {"iso-2022-jp", TCharCode::ccJIS},  {"csiso2022jp", TCharCode::ccJIS},   {"jis", TCharCode::ccJIS},
    {"utf-8", TCharCode::ccUTF8},       {"utf8", TCharCode::ccUTF8},         {"unicode-1-1-utf-8", TCharCode::ccUTF8},
    {"utf-16le", TCharCode::ccUTF16le}, {"utf16le", TCharCode::ccUTF16le},   {"utf-16be", TCharCode::ccUTF16be},
    {"utf16be", TCharCode::ccUTF16be},  {"utf8n", TCharCode::ccUTF8n},
}};

constexpr size_t kMetaScanSize = 1024;

}  // namespace

std::string ContentMediaType(std::string_view contentType) {
  return Lower(Trimmed(StripHeaderParams(contentType)));
}

std::string ContentCharset(std::string_view contentType) {
  // The search starts at the first semicolon, so the media type itself is not taken for a
  // parameter. For text/html; Charset="UTF-8" the name is trimmed and lowered to charset, and the
  // value comes back as UTF-8 with its case kept. The first charset parameter wins.
  size_t semicolon = contentType.find(';');
  while (semicolon != std::string_view::npos) {
    const size_t next = contentType.find(';', semicolon + 1);
    const std::string_view parameter =
        contentType.substr(semicolon + 1, next == std::string_view::npos ? std::string_view::npos : next - semicolon - 1);
    const size_t equals = parameter.find('=');
    if (equals != std::string_view::npos && Lower(Trimmed(parameter.substr(0, equals))) == "charset") {
      std::string_view value = Trimmed(parameter.substr(equals + 1));
      // A value of one quote is its own front and back; without the size test, size() - 2 would
      // wrap around.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      return std::string(Trimmed(value));
    }
    semicolon = next;
  }
  return {};
}

// Writes code only on a match, so a default the caller put there survives a false result.
bool CharCodeOfCharset(std::string_view charset, TCharCode& code) {
  const std::string name = Lower(Trimmed(charset));
  for (const auto& [alias, aliasCode] : kCharsets) {
    if (alias == name) {
      code = aliasCode;
      return true;
    }
  }
  return false;
}

bool PageNamesItsCharset(std::string_view page) {
  if (page.starts_with("\xEF\xBB\xBF") || page.starts_with("\xFF\xFE") || page.starts_with("\xFE\xFF")) return true;
  const std::string head = Lower(page.substr(0, kMetaScanSize));
  for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
    const size_t end = head.find('>', meta);
    // A tag cut off by the scan limit has no '>' in head and is judged by the part that is there.
    // Looking for the bare word covers both the charset attribute and the older http-equiv form,
    // where it stands inside content.
    const std::string_view tag = std::string_view(head).substr(meta, end == std::string::npos ? std::string::npos : end - meta);
    if (tag.find("charset") != std::string_view::npos) return true;
  }
  return false;
}

std::string WithCharsetMeta(std::string_view page, std::string_view charset) {
  size_t place = 0;
  while (place < page.size() && IsBlank(page[place])) ++place;
  constexpr std::string_view kDocType = "<!doctype";
  // With a line feed before <!DOCTYPE html>, place is 1, the '>' is at 15 and the tag goes in at
  // 16. A declaration that is not closed puts the tag at the page's end.
  if (Lower(page.substr(place, kDocType.size())) == kDocType) {
    const size_t end = page.find('>', place);
    place = end == std::string_view::npos ? page.size() : end + 1;
  } else {
    place = 0;
  }
  std::string marked;
  // The markup around the name takes 17 characters, so 20 spare ones let the page be built in one
  // allocation.
  marked.reserve(page.size() + charset.size() + 20);
  marked.append(page.substr(0, place));
  marked += "<meta charset=\"";
  marked.append(charset);
  marked += "\">";
  marked.append(page.substr(place));
  return marked;
}

}  // namespace qm
