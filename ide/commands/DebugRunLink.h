// The run side of the main window's CGI link: the end of every run closes its output, and a
// response collected for the browser goes to the request's window, the last one or a new one.
#pragma once

#include <QPointer>

#include <string>

#include "ide/cgi/WBWindow.h"
#include "ide/mainform/MainFormLinks.h"

namespace qm {

class TDebugRunLink : public TCgiRunLink {
public:
  void EndRequest() override;
  bool HasKeptOutput() const override;
  std::string TakeKeptOutput() override;
  void DiscardKeptOutput() override;
  void ApplySetCookies(const std::string& response) override;
  void ShowRunFailure(const std::string& text) override;
  void ShowResponse(const std::string& response, bool newWindow) override;
  void OpenHtmlFile(const std::string& fileName) override;
  void StartNextRequest() override;

private:
  // The request that ended: the window it came from, its URL, frame and data.
  QPointer<TWBWindow> window_;
  std::string url_;
  std::string frame_;
  std::string query_;
};

// Plugs the program's link into the main window when it has none yet.
void PlugDebugRunLink();

}  // namespace qm
