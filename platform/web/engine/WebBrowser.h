// The browser view on the web engine: its page asks the view's owner before each navigation and
// for new windows, and a script in a world of its own catches forms to local scripts.
#pragma once

#include "platform/web/BrowserView.h"

class QWebEngineView;

namespace qm {

class TWebBrowser : public TBrowserView {
public:
  explicit TWebBrowser(QWidget* parent = nullptr);
  ~TWebBrowser() override;

  void NavigateFrame(const QUrl& url, const QString& frame) override;
  void SetContent(const QByteArray& content, const QString& mediaType, const QUrl& baseUrl) override;
  void SetDefaultTextEncoding(const QString& name) override;
  void RunPageScript(const QString& script, std::function<void(const QVariant&)> result = {}) override;
  QUrl Url() const override;
  QString Title() const override;
  bool Loading() const override { return loading_; }
  bool CanGoBack() const override;
  bool CanGoForward() const override;
  void Back() override;
  void Forward() override;
  void Stop() override;
  void Reload() override;
  int RefusedNewWindows() const override { return refusedNewWindows_; }

private:
  class TPage;
  // Whether a page's request for a window is granted.
  bool AllowNewWindow();
  bool DecideNewWindow();

  QWebEngineView* view_;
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
