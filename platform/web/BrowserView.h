// The browser control as the program sees it: a view whose page asks its owner before each
// navigation, makes new windows through its owner (a few freely, more only when the user allows),
// and hands a form or link that goes to a local script to C++ before the page sends it: a form with
// its fields in order and the page's character set, each with the frame that shows the answer. The web engine behind it is loaded with the first view
// (see BrowserEngine.h), so that a start without browser windows never maps it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace qm {

struct TPageForm {
  QString Method;   // "get" or "post"
  QUrl Action;      // absolute
  QString EncType;  // the form's encoding type
  QString Target;   // the name of the frame that shows the answer; empty: the whole page
  QString Charset;  // the page's character set
  std::vector<std::pair<QString, QString>> Fields;
};

// Every function is pure and inline: the engine's module and the program each hold the class's
// table, and neither needs the other's symbols.
class TBrowserView : public QWidget {
public:
  using QWidget::QWidget;
  ~TBrowserView() override = default;

  // Loads url into the frame of that name, or the whole page when frame is empty or unknown.
  virtual void NavigateFrame(const QUrl& url, const QString& frame) = 0;
  // Shows content (of that media type) as the page at baseUrl.
  virtual void SetContent(const QByteArray& content, const QString& mediaType, const QUrl& baseUrl) = 0;
  // The character set pages without their own are read in.
  virtual void SetDefaultTextEncoding(const QString& name) = 0;
  // Runs a script in the page's own world, as the page's scripts run; result, when given, is
  // called later with the script's value.
  virtual void RunPageScript(const QString& script, std::function<void(const QVariant&)> result = {}) = 0;

  virtual QUrl Url() const = 0;
  virtual QString Title() const = 0;
  virtual bool Loading() const = 0;
  virtual bool CanGoBack() const = 0;
  virtual bool CanGoForward() const = 0;
  virtual void Back() = 0;
  virtual void Forward() = 0;
  virtual void Stop() = 0;
  virtual void Reload() = 0;

  // Before each navigation; false cancels it.
  std::function<bool(const QUrl& url, bool formSubmitted, bool mainFrame)> OnBeforeNavigate;
  // A page asks for a new window: the view that takes the navigation, or null to refuse.
  std::function<TBrowserView*()> OnNewWindow;
  // Asked when the pages of this view want one more window after kFreeNewWindows without a
  // question; true allows it and as many again. A refusal holds for every later request, so that
  // a page opening windows in a loop cannot raise the question again. Unset refuses.
  std::function<bool()> OnManyNewWindows;
  static constexpr int kFreeNewWindows = 3;
  // How many windows the pages asked for and did not get.
  virtual int RefusedNewWindows() const = 0;
  // A form to a local ".cgi" or ".pl" script was caught, sent by the user or by the page's
  // script; the page sends nothing.
  std::function<void(const TPageForm& form)> OnFormSubmit;
  // A link to a local script was followed in the page or one of its frames; the page goes
  // nowhere. frame: as TPageForm::Target.
  std::function<void(const QUrl& url, const QString& frame)> OnScriptLink;
  std::function<void(const QString& title)> OnTitleChanged;
  // The page's address changed (a title of its own may not follow).
  std::function<void()> OnUrlChanged;
  // The link under the mouse; empty when it left the link.
  std::function<void(const QString& url)> OnLinkHovered;
  std::function<void()> OnLoadFinished;
};

}  // namespace qm
