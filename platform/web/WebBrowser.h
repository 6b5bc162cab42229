// The browser control: a web view whose page asks its owner before each navigation, makes new
// windows through its owner, and hands a form that goes to a local script to C++ before the page
// sends it, with its fields in order and the page's character set.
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
  QString Target;   // the frame that shows the answer; empty: the top page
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
  // A form to a local ".cgi" or ".pl" script was caught; the page sends nothing.
  std::function<void(const TPageForm& form)> OnFormSubmit;

private:
  class TPage;
  bool loading_ = false;
};

// Call before the first browser is made: the engine's process runs without the sandbox, which
// it refuses to start under when the program runs as root.
void PrepareWebEngine();

}  // namespace qm
