/*
 * Carries the result of a finished CGI run to a browser window. EndRequest must come first: it
 * closes the output and copies the request's window, URL, frame and data out of the run globals,
 * and the methods that show a response or a failure work from those copies. Both clear the
 * remembered window, so a request's window is used once.
 */
#include "ide/commands/DebugRunLink.h"

#include <algorithm>

#include "debug/cgi/CGIResponse.h"
#include "debug/cgi/HttpHeader.h"
#include "debug/cgi/TextHTML.h"
#include "ide/GlobalObjects.h"
#include "ide/commands/CGIRunRequests.h"
#include "ide/commands/RunPreparation.h"
#include "ide/commands/RunValues.h"
#include "ide/mainform/MainForm.h"
#include "platform/rtl/Exception.h"
#include "resources/CGITexts.h"

namespace qm {

void TDebugRunLink::EndRequest() {
  EndRunOutput();
  // The copies are taken before RunCGIWindow is cleared, since that pointer also decides where the
  // URL and frame come from. Without a window, the URL is RunBrowserScript and the frame is empty.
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
  // Cuts the text to what was really read: of 100 bytes announced and 60 read, 60 remain. A
  // negative result gives an empty text.
  text.resize(static_cast<size_t>(std::max<int64_t>(read, 0)));
  RunBrowserBuffer.reset();
  return text;
}

void TDebugRunLink::DiscardKeptOutput() { RunBrowserBuffer.reset(); }

void TDebugRunLink::ApplySetCookies(const std::string& response) {
  if (!CookieList) return;
  // Every cookie the header sets: a script that sets two would otherwise lose the second.
  for (const std::string& value : GetSetCookies(SplitCGIResponse(response).Header)) CookieList->ApplySetCookie(value);
}

void TDebugRunLink::ShowRunFailure(const std::string& text) {
  TWBWindow* window = window_.data();
  window_ = nullptr;
  if (window) window->PostText(MakeTextHTML(Format(kTextCGIRunFailed, url_, text)), url_, frame_, query_);
}

void TDebugRunLink::ShowResponse(const std::string& response, bool newWindow) {
  // The request's own window is preferred, then the last one used, then a new one; newWindow skips
  // the first two.
  TWBWindow* window = newWindow ? nullptr : window_.data();
  if (!window && !newWindow) window = LastBrowserWindow;
  if (!window) window = TWBWindow::Make(MainForm);
  window_ = nullptr;
  if (!window) return;
  LastBrowserWindow = window;
  const TCGIResponse split = SplitCGIResponse(response);
  if (split.HeaderEnded)
    window->ShowResponse(split.Body, url_, split.Header, frame_, query_);
  else
    window->ShowUnendedHeader(url_, split.Header, frame_, query_);
}

void TDebugRunLink::OpenHtmlFile(const std::string& fileName) {
  if (TWBWindow* window = TWBWindow::Make(MainForm)) window->OpenFile(fileName);
}

// The main window calls it once the session is idle; a request while a session runs waits for
// that.
void TDebugRunLink::StartNextRequest() { RunNextCGIRequest(); }

void PlugDebugRunLink() {
  // The static object outlives every call, so the main window may keep its address. A link already
  // plugged is kept, which lets menu updates call this repeatedly.
  static TDebugRunLink link;
  if (MainForm && !MainForm->Links().CgiRun) MainForm->Links().CgiRun = &link;
}

}  // namespace qm
