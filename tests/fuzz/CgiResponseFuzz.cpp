// A CGI response's bytes as the end of a run reads them, and a URL as the browser window reads a
// link to a local script: the header ends where its bytes say whatever block it falls in, the
// split response puts every byte in header, body or the empty line between, a header value is
// the same whatever line ends the script printed and every value of a name begins with the first,
// the character set a content type names is part of it, and a file URL read back from the one
// made of its result gives the same file and query.
#include <string>
#include <vector>

#include "debug/cgi/CGIResponse.h"
#include "debug/cgi/FileURL.h"
#include "debug/cgi/HttpHeader.h"
#include "debug/cgi/PercentEncoding.h"
#include "debug/cgi/ResponseCharset.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;
using qm::fuzz::WithLineFeeds;

void CheckHeaderEnd(std::string_view text, size_t offset) {
  const std::string bytes = std::string(offset, 'p') + std::string(text);
  qm::TMemoryStream stream(bytes);
  stream.SetPosition(static_cast<int64_t>(offset));
  int64_t headerLength = -1;
  int64_t bodyPosition = -1;
  qm::FindHeaderEnd(stream, headerLength, bodyPosition);
  const auto start = static_cast<int64_t>(offset);
  const auto size = static_cast<int64_t>(text.size());
  Check(headerLength >= 0 && headerLength <= size, "the header lies within the text", Shown(text));
  const int64_t gap = bodyPosition - start - headerLength;
  Check(gap >= 0 && gap <= 2 && bodyPosition <= start + size, "the body follows the header's empty line", Shown(text));
  for (int64_t i = headerLength; i < bodyPosition - start; ++i) {
    const char ch = text[static_cast<size_t>(i)];
    Check(ch == '\r' || ch == '\n', "only a line end stands between header and body", Shown(text));
  }
  Check(gap > 0 || headerLength == size, "without an empty line the whole text is header", Shown(text));
}

void CheckHeaderValue(std::string_view text, std::string_view name) {
  std::string value;
  const bool found = qm::GetHeaderValue(text, name, value);
  Check(!found || value.find_first_of("\r\n") == std::string::npos, "a value is one line", Shown(text));
  Check(!found || text.find(value) != std::string_view::npos, "a value is the header's own text", Shown(text));
  std::string lineFeedValue;
  const bool lineFeedFound = qm::GetHeaderValue(WithLineFeeds(text), name, lineFeedValue);
  Check(found == lineFeedFound && value == lineFeedValue, "the same value whatever the line ends", Shown(text));
}

void CheckSplit(std::string_view text) {
  const qm::TCGIResponse split = qm::SplitCGIResponse(text);
  const size_t gap = text.size() - split.Header.size() - split.Body.size();
  Check(split.Header.size() + split.Body.size() <= text.size() && text.starts_with(split.Header) &&
            text.ends_with(split.Body),
        "header and body are the response's own bytes", Shown(text));
  Check(split.HeaderEnded ? gap >= 1 && gap <= 2 : gap == 0 && split.Body.empty(),
        "only the empty line lies between header and body; without one all is header", Shown(text));
}

void CheckAllValues(std::string_view text, std::string_view name) {
  const std::vector<std::string> values = qm::GetHeaderValues(text, name);
  std::string first;
  const bool found = qm::GetHeaderValue(text, name, first);
  Check(found == !values.empty() && (!found || values.front() == first), "every value begins with the first",
        Shown(text));
}

void CheckContentType(std::string_view text) {
  const std::string charset = qm::ContentCharset(text);
  Check(text.find(charset) != std::string_view::npos, "the charset is the content type's own text", Shown(text));
  qm::TCharCode code = qm::TCharCode::ccUnknown;
  Check(!qm::CharCodeOfCharset(charset, code) || code != qm::TCharCode::ccUnknown, "a known charset has a code",
        Shown(text));
  constexpr std::string_view kMark = "<meta charset=\"UTF-8\">";
  const std::string marked = qm::WithCharsetMeta(text, "UTF-8");
  const auto marks = [&](std::string_view in) {
    size_t count = 0;
    for (size_t at = in.find(kMark); at != std::string_view::npos; at = in.find(kMark, at + 1)) ++count;
    return count;
  };
  Check(marked.size() == text.size() + kMark.size() && marks(marked) == marks(text) + 1, "the mark is put in whole",
        Shown(text));
}

void CheckFileURL(std::string_view url) {
  std::string fileName, query;
  if (!qm::ParseFileURL(url, fileName, query)) return;
  if (url.front() == '/') {
    Check(fileName == url && query.empty(), "a plain path is taken whole", Shown(url));
    return;
  }
  Check(!fileName.empty() && fileName.front() == '/' && fileName.find('\0') == std::string::npos,
        "a file URL gives an absolute path", Shown(url));
  std::string again, againQuery;
  Check(qm::ParseFileURL(qm::MakeFileURL(fileName, query), again, againQuery) && again == fileName &&
            againQuery == query,
        "the URL made of a file and query reads back to them", Shown(url));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qm::fuzz::TFuzzInput input(data, size);
  // Offsets near the 1024-byte block edge shift where the empty line falls.
  CheckHeaderEnd(text, 0);
  CheckHeaderEnd(text, 1024 - input.Number(8));
  CheckHeaderValue(text, "Set-Cookie");
  CheckHeaderValue(text, "Content-Type");
  CheckSplit(text);
  CheckAllValues(text, "Set-Cookie");
  CheckContentType(text);
  CheckFileURL(text);
  Check(qm::PercentDecode(qm::PercentEncode(text)) == text, "decoding undoes encoding", Shown(text));
  return 0;
}
