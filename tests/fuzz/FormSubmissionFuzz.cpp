// What a page hands over when a form or link goes to a local script: the navigation's URL,
// content type and body, and the form's fields. A navigation is a request only to a local
// script, a GET carrying the URL's query and a URL-encoded POST its body; the request data of any
// fields reads back, field by field, to the names and values that made it.
#include <string>
#include <utility>
#include <vector>

#include "debug/cgi/FileURL.h"
#include "debug/cgi/FormSubmission.h"
#include "debug/cgi/HttpHeader.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One name or value of form data back to its bytes; false on anything the encoder never writes.
bool FormDecode(std::string_view text, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      bytes += ' ';
    } else if (text[i] == '%') {
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (text[i] == '&' || text[i] == '=' || text[i] == ' ') {
      return false;
    } else {
      bytes += text[i];
    }
  }
  return true;
}

void CheckNavigation(std::string_view url, std::string_view contentType, std::string_view body) {
  const qm::TScriptNavigation navigation = qm::ClassifyNavigation(url, contentType, body);
  std::string fileName, query;
  const bool script = qm::ParseFileURL(url, fileName, query) && qm::IsScriptFileName(fileName);
  switch (navigation.Kind) {
    case qm::TScriptNavigation::nkNotScript:
      Check(!script && navigation.Script.empty(), "only a local script's navigation is taken", Shown(url));
      break;
    case qm::TScriptNavigation::nkRequest:
      Check(script && navigation.Script == fileName, "a request runs the script the URL names", Shown(url));
      if (contentType.empty()) {
        Check(navigation.Method == qm::cmGet && navigation.Data == query, "a GET sends the URL's query", Shown(url));
      } else {
        Check(navigation.Method == qm::cmPost && navigation.Data == qm::PostDataToString(body),
              "a POST sends its body and drops the query", Shown(body));
      }
      break;
    case qm::TScriptNavigation::nkUnsupported:
      Check(script && !contentType.empty() && navigation.MediaType == qm::StripHeaderParams(contentType) &&
                navigation.MediaType != "application/x-www-form-urlencoded",
            "only another kind of body is refused", Shown(contentType));
      break;
  }
}

void CheckFormData(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string data;
  Check(qm::BuildFormData(fields, data), "fields this small always fit");
  if (fields.empty()) {
    Check(data.empty(), "no fields send nothing", Shown(data));
    return;
  }
  size_t start = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const size_t end = i + 1 < fields.size() ? data.find('&', start) : data.size();
    Check(end != std::string::npos, "every field has its own part", Shown(data));
    const std::string_view part(data.data() + start, end - start);
    const size_t equals = part.find('=');
    Check(equals != std::string_view::npos, "every part names its field", Shown(data));
    std::string name, value;
    Check(FormDecode(part.substr(0, equals), name) && FormDecode(part.substr(equals + 1), value) &&
              name == fields[i].first && value == fields[i].second,
          "each part reads back to its field", Shown(data));
    start = end + 1;
  }
  Check(start == data.size() + 1, "nothing follows the last field", Shown(data));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qm::fuzz::TFuzzInput input(data, size);
  const std::string_view url = input.Part();
  const std::string_view contentType = input.Part();
  const std::string_view body = input.Part();
  CheckNavigation(url, contentType, body);
  std::vector<std::pair<std::string, std::string>> fields;
  while (!input.Empty() && fields.size() < 64) {
    const std::string_view name = input.Part();
    const std::string_view value = input.Part();
    fields.emplace_back(name, value);
  }
  CheckFormData(fields);
  return 0;
}
