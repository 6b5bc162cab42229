/*
 * Encodes form fields and decides what a navigation to a local script turns into. BuildFormData
 * produces the request data, and URLWithQuery can attach it to an address. ClassifyNavigation
 * takes such a query, or a posted body, back out as the data of a request. Size counting and
 * encoding both rest on KeptInForm, so a change there reaches both.
 */
#include "debug/cgi/FormSubmission.h"

#include <utility>

#include "debug/cgi/FileURL.h"
#include "debug/cgi/HexDigits.h"
#include "debug/cgi/HttpHeader.h"

namespace qm {

namespace {

constexpr std::string_view kURLEncoded = "application/x-www-form-urlencoded";

bool KeptInForm(unsigned char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '*' || ch == '-' ||
         ch == '.' || ch == '_';
}

size_t FormEncodedSize(std::string_view bytes) {
  size_t size = 0;
  // Must agree with AppendFormEncoded: one byte for a kept character or a blank, three for "%XX".
  // "a b&" counts 1 + 1 + 1 + 3 = 6, the length of "a+b%26".
  for (const char c : bytes) size += KeptInForm(static_cast<unsigned char>(c)) || c == ' ' ? 1 : 3;
  return size;
}

// The end must be given in lower case, since only text is folded.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (size_t i = 0; i < end.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

void AppendFormEncoded(std::string& out, std::string_view bytes) {
  out.reserve(out.size() + FormEncodedSize(bytes));
  for (const char c : bytes) {
    const auto ch = static_cast<unsigned char>(c);
    if (KeptInForm(ch)) {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHexDigits[ch >> 4];
      out += kHexDigits[ch & 0x0F];
    }
  }
}

bool BuildFormData(const std::vector<std::pair<std::string, std::string>>& fields, std::string& data) {
  data.clear();
  size_t size = 0;
  for (const auto& [name, value] : fields) {
    // '=' and, before every field but the first, '&'.
    size += (size > 0 ? 2 : 1) + FormEncodedSize(name) + FormEncodedSize(value);
    // Checked field by field before anything is written, so an oversized form builds no large
    // string and data stays empty.
    if (size > kMaxSubmissionSize) return false;
  }
  for (const auto& [name, value] : fields) {
    if (!data.empty()) data += '&';
    AppendFormEncoded(data, name);
    data += '=';
    AppendFormEncoded(data, value);
  }
  return true;
}

std::string URLWithQuery(std::string_view url, std::string_view query) {
  // Cuts at whichever of '?' and '#' comes first; with neither, find_first_of gives npos and the
  // whole url is kept.
  std::string result(url.substr(0, url.find_first_of("?#")));
  if (!query.empty()) {
    result += '?';
    result += query;
  }
  return result;
}

bool IsScriptFileName(std::string_view fileName) {
  return EndsWithNoCase(fileName, ".cgi") || EndsWithNoCase(fileName, ".pl");
}

TScriptNavigation ClassifyNavigation(std::string_view url, std::string_view contentType, std::string_view body) {
  TScriptNavigation navigation;
  std::string query;
  // ParseFileURL may already have filled Script when the file name test fails, hence the clear.
  if (!ParseFileURL(url, navigation.Script, query) || !IsScriptFileName(navigation.Script)) {
    navigation.Script.clear();
    return navigation;
  }
  if (contentType.empty()) {
    navigation.Kind = TScriptNavigation::nkRequest;
    navigation.Method = cmGet;
    navigation.Data = std::move(query);
    return navigation;
  }
  navigation.MediaType = StripHeaderParams(contentType);
  if (navigation.MediaType != kURLEncoded) {
    navigation.Kind = TScriptNavigation::nkUnsupported;
    return navigation;
  }
  navigation.Kind = TScriptNavigation::nkRequest;
  navigation.Method = cmPost;
  navigation.Data = PostDataToString(body);
  return navigation;
}

}  // namespace qm
