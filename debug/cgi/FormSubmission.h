// What a browser window makes of a navigation to a local script: the CGI request it stands for,
// built as a browser encodes a form, or the reason it is refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/cgi/CGICue.h"

namespace qm {

// The largest request data a page may submit.
inline constexpr size_t kMaxSubmissionSize = 64u * 1024u * 1024u;

// Letters, digits and "*-._" kept, a blank as '+', every other byte as "%XX".
void AppendFormEncoded(std::string& out, std::string_view bytes);
// "name=value&name=value" of the fields in order, names and values already in the page's
// character code. False, with data left empty, when the result would pass kMaxSubmissionSize.
bool BuildFormData(const std::vector<std::pair<std::string, std::string>>& fields, std::string& data);

// url with its query and fragment replaced by query ("?" and query; nothing when query is empty),
// as a browser makes the URL of a GET form.
std::string URLWithQuery(std::string_view url, std::string_view query);

// A ".cgi" or ".pl" file name, in any letter case.
bool IsScriptFileName(std::string_view fileName);

struct TScriptNavigation {
  enum TKind : uint8_t {
    nkNotScript,   // not a local script: the navigation goes on
    nkRequest,     // a request to ask about: Method, Script and Data are set
    nkUnsupported  // refused: MediaType names what cannot be sent
  };
  TKind Kind = nkNotScript;
  uint8_t Method = cmGet;
  std::string Script;
  std::string Data;
  std::string MediaType;
};

// A navigation to url (a "file:" URL) with the content type of its body (empty: no body) and the
// body. A GET sends the URL's query; a URL-encoded POST sends the body and drops the query; any
// other body is refused.
TScriptNavigation ClassifyNavigation(std::string_view url, std::string_view contentType, std::string_view body);

}  // namespace qm
