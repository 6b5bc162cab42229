// The browser view that stands in when the web engine cannot be loaded: it says why, and every
// navigation does nothing, so that a browser window without its engine loses nothing else.
#pragma once

#include <string>

#include "platform/web/BrowserView.h"

namespace qm {

class TMissingBrowserView : public TBrowserView {
public:
  TMissingBrowserView(const std::string& reason, QWidget* parent = nullptr);

  void NavigateFrame(const QUrl&, const QString&) override {}
  void SetContent(const QByteArray&, const QString&, const QUrl&) override {}
  void SetDefaultTextEncoding(const QString&) override {}
  void RunPageScript(const QString&, std::function<void(const QVariant&)>) override {}
  QUrl Url() const override { return {}; }
  QString Title() const override { return {}; }
  bool Loading() const override { return false; }
  bool CanGoBack() const override { return false; }
  bool CanGoForward() const override { return false; }
  void Back() override {}
  void Forward() override {}
  void Stop() override {}
  void Reload() override {}
  int RefusedNewWindows() const override { return 0; }
};

}  // namespace qm
