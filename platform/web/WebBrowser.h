// The browser control: a web view whose page asks its owner before each navigation, makes new
// windows through its owner (a few freely, more only when the user allows), and hands a form or
// link that goes to a local script to C++ before the page sends it: a form with its fields in
// order and the page's character set, each with the frame that shows the answer.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QUrl>
#include <QWebEngineView>

namespace qm {

struct TPageForm {
  QString Method;   // "get" or "post"
  QUrl Action;      // absolute
  QString EncType;  // the form's encoding type
  QString Target;   // the name of the frame that shows the answer; empty: the whole page
  QString Charset;  // the page's character set
  std::vector<std::pair<QString, QString>> Fields;
};

class TWebBrowser : public QWebEngineView {
public:
  explicit TWebBrowser(QWidget* parent = nullptr);
  ~TWebBrowser() override;

  // Loads url into the frame of that name, or the whole page when frame is empty or unknown.
  void NavigateFrame(const QUrl& url, const QString& frame);
  // The character set pages without their own are read in.
  void SetDefaultTextEncoding(const QString& name);
  bool Loading() const { return loading_; }

  // Before each navigation; false cancels it.
  std::function<bool(const QUrl& url, bool formSubmitted, bool mainFrame)> OnBeforeNavigate;
  // A page asks for a new window: the browser that takes the navigation, or null to refuse.
  std::function<TWebBrowser*()> OnNewWindow;
  // Asked when the pages of this browser want one more window after kFreeNewWindows without a
  // question; true allows it and as many again. A refusal holds for every later request, so that
  // a page opening windows in a loop cannot raise the question again. Unset refuses.
  std::function<bool()> OnManyNewWindows;
  static constexpr int kFreeNewWindows = 3;
  // How many windows the pages asked for and did not get.
  int RefusedNewWindows() const { return refusedNewWindows_; }
  // A form to a local ".cgi" or ".pl" script was caught, sent by the user or by the page's
  // script; the page sends nothing.
  std::function<void(const TPageForm& form)> OnFormSubmit;
  // A link to a local script was followed in the page or one of its frames; the page goes
  // nowhere. frame: as TPageForm::Target.
  std::function<void(const QUrl& url, const QString& frame)> OnScriptLink;

private:
  class TPage;
  // Whether a page's request for a window is granted.
  bool AllowNewWindow();
  bool DecideNewWindow();

  bool loading_ = false;
  int newWindows_ = 0;
  int refusedNewWindows_ = 0;
  bool asking_ = false;
  bool newWindowsRefused_ = false;
};

// Call before the first browser is made: the engine's process runs without the sandbox, which
// it refuses to start under when the program runs as root.
void PrepareWebEngine();

}  // namespace qm
