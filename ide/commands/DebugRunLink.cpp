#include "ide/commands/DebugRunLink.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "ide/GlobalObjects.h"
#include "ide/commands/CGIRunRequests.h"
#include "ide/commands/RunPreparation.h"
#include "ide/commands/RunValues.h"
#include "ide/mainform/MainForm.h"

namespace qm {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

void SplitResponse(const std::string& response, std::string& header, std::string& body) {
  size_t lineStart = 0;
  while (lineStart < response.size()) {
    size_t lineEnd = response.find('\n', lineStart);
    if (lineEnd == std::string::npos) break;
    std::string_view line(response.data() + lineStart, lineEnd - lineStart);
    if (line.empty() || line == "\r") {
      header = response.substr(0, lineStart);
      body = response.substr(lineEnd + 1);
      return;
    }
    lineStart = lineEnd + 1;
  }
  header.clear();
  body = response;
}

void TDebugRunLink::EndRequest() {
  EndRunOutput();
  window_ = RunCGIWindow;
  url_ = RunCGIWindow ? RunCGIURL : RunBrowserScript;
  frame_ = RunCGIWindow ? RunCGIFrame : std::string();
  query_ = RunRequestData;
  // The window may close again now.
  RunCGIWindow = nullptr;
}

bool TDebugRunLink::HasKeptOutput() const { return RunBrowserBuffer != nullptr; }

std::string TDebugRunLink::TakeKeptOutput() {
  std::string text;
  if (!RunBrowserBuffer) return text;
  const int64_t size = RunBrowserBuffer->GetSize();
  text.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  RunBrowserBuffer->Seek(0, TSeekOrigin::Beginning);
  const int64_t read = text.empty() ? 0 : RunBrowserBuffer->Read(text.data(), size);
  text.resize(static_cast<size_t>(std::max<int64_t>(read, 0)));
  RunBrowserBuffer.reset();
  return text;
}

void TDebugRunLink::DiscardKeptOutput() { RunBrowserBuffer.reset(); }

void TDebugRunLink::ApplySetCookies(const std::string& response) {
  if (!CookieList) return;
  std::string header;
  std::string body;
  SplitResponse(response, header, body);
  size_t lineStart = 0;
  while (lineStart < header.size()) {
    size_t lineEnd = header.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = header.size();
    std::string_view line(header.data() + lineStart, lineEnd - lineStart);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    constexpr std::string_view kName = "set-cookie:";
    if (StartsWithNoCase(line, kName)) {
      std::string_view value = line.substr(kName.size());
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      CookieList->ApplySetCookie(value);
    }
    lineStart = lineEnd + 1;
  }
}

void TDebugRunLink::ShowResponse(const std::string& response, bool newWindow) {
  TWBWindow* window = newWindow ? nullptr : window_.data();
  if (!window && !newWindow) window = LastBrowserWindow;
  if (!window) window = TWBWindow::Make(MainForm);
  window_ = nullptr;
  if (!window) return;
  LastBrowserWindow = window;
  std::string header;
  std::string body;
  SplitResponse(response, header, body);
  window->ShowResponse(body, url_, header, frame_, query_);
}

void TDebugRunLink::OpenHtmlFile(const std::string& fileName) {
  if (TWBWindow* window = TWBWindow::Make(MainForm)) window->OpenFile(fileName);
}

// The main window calls it once the session is idle; a request while a session runs waits for
// that.
void TDebugRunLink::StartNextRequest() { RunNextCGIRequest(); }

void PlugDebugRunLink() {
  static TDebugRunLink link;
  if (MainForm && !MainForm->Links().CgiRun) MainForm->Links().CgiRun = &link;
}

}  // namespace qm
