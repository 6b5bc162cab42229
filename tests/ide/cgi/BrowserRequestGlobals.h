// What a browser window's requests need from the program, set up for a test: the request queue
// and the work-file manager (made when the program's are not there) and a run path of the test's
// own; everything is put back when it goes.
#pragma once

#include <functional>
#include <memory>

#include "debug/cgi/CGICueManager.h"
#include "debug/cgi/HTMLWorkFileManager.h"
#include "ide/GlobalObjects.h"
#include "ide/cgi/WBWindow.h"

namespace qm::test {

class TBrowserRequestGlobals {
public:
  // runOrQueue answers whether a request started at once.
  explicit TBrowserRequestGlobals(std::function<bool(const TCGICue& cue)> runOrQueue)
      : ownQueue_(!CGICueManager), ownFiles_(!HTMLWorkFileManager), savedRunOrQueue_(TWBWindow::RunOrQueue()) {
    if (ownQueue_) CGICueManager = std::make_unique<TCGICueManager>();
    if (ownFiles_) {
      HTMLWorkFileManager = std::make_unique<THTMLWorkFileManager>();
      HTMLWorkFileManager->Prefix = "qnw";
    }
    TWBWindow::RunOrQueue() = std::move(runOrQueue);
  }
  ~TBrowserRequestGlobals() {
    TWBWindow::RunOrQueue() = savedRunOrQueue_;
    if (ownQueue_) CGICueManager.reset();
    if (ownFiles_) HTMLWorkFileManager.reset();
  }
  // Deleted so that the program's objects are put back once.
  TBrowserRequestGlobals(const TBrowserRequestGlobals&) = delete;
  TBrowserRequestGlobals& operator=(const TBrowserRequestGlobals&) = delete;

private:
  bool ownQueue_;
  bool ownFiles_;
  std::function<bool(const TCGICue& cue)> savedRunOrQueue_;
};

}  // namespace qm::test
