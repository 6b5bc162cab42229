/*
 * Shows pages in a QWebEngineView and passes what the engine reports to the callbacks inherited
 * from TBrowserView, testing each for being set before calling it. The constructor wires up the
 * page, the channel and two injected scripts; a form or link they catch goes over the channel to
 * TFormBridge and on to OnFormSubmit or OnScriptLink. Navigations and window requests go through
 * TPage instead, which has to answer the engine at once. The new-window counter and flags belong
 * to one view and last as long as it does.
 */
#include "platform/web/engine/WebBrowser.h"

#include <unistd.h>

#include <QFile>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/web/engine/FormBridge.h"
#include "platform/web/engine/PageScripts.h"

namespace qm {

namespace {

// Reads Qt's channel client from the resources compiled into the program. The form script's
// top-frame part depends on the QWebChannel it defines; a failed open gives an empty string.
QString ChannelScript() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString JsString(const QString& text) {
  QString quoted = QStringLiteral("'");
  for (const QChar c : text) {
    if (c == u'\\' || c == u'\'') quoted += u'\\';
    if (c.unicode() < 0x20 || c == u'\u2028' || c == u'\u2029') {
      quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
      continue;
    }
    quoted += c;
  }
  return quoted + u'\'';
}

}  // namespace

class TWebBrowser::TPage : public QWebEnginePage {
public:
  explicit TPage(TWebBrowser& browser) : QWebEnginePage(&browser), browser_(browser) {}

protected:
  // False makes the engine drop the navigation. Without a callback everything is let through;
  // subframe navigations are asked about too, told apart by isMainFrame.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (!browser_.OnBeforeNavigate) return true;
    return browser_.OnBeforeNavigate(url, type == NavigationTypeFormSubmitted, isMainFrame);
  }
  QWebEnginePage* createWindow(WebWindowType) override {
    // The permission comes first, so a refused request never reaches OnNewWindow. False also
    // covers a browser deleted during the question, which is why browser_ may be used after this
    // line.
    if (!browser_.AllowNewWindow()) return nullptr;
    // Every view of this process that shows pages is made here.
    auto* other = dynamic_cast<TWebBrowser*>(browser_.OnNewWindow ? browser_.OnNewWindow() : nullptr);
    // The engine loads the new window's content into the returned page; null refuses the window.
    return other ? other->view_->page() : nullptr;
  }

private:
  TWebBrowser& browser_;
};

void PrepareWebEngine() {
  if (::geteuid() != 0) return;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // A second call, or a user who set the flag already, leaves the variable as it is. Other flags
  // are kept in front, and trimmed() drops the leading space when there were none.
  if (flags.contains("--no-sandbox")) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
}

TWebBrowser::TWebBrowser(QWidget* parent) : TBrowserView(parent) {
  // Has to come before the view is made, because the engine reads the variable when it starts.
  PrepareWebEngine();
  view_ = new QWebEngineView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
  auto* page = new TPage(*this);
  view_->setPage(page);
  auto* bridge = new TFormBridge(page);
  bridge->OnSubmit = [this](const QVariantMap& values) {
    if (!OnFormSubmit) return;
    TPageForm form;
    form.Method = values.value(QStringLiteral("method")).toString();
    form.Action = QUrl(values.value(QStringLiteral("action")).toString());
    form.EncType = values.value(QStringLiteral("enctype")).toString();
    form.Target = values.value(QStringLiteral("target")).toString();
    form.Charset = values.value(QStringLiteral("charset")).toString();
    for (const QVariant& field : values.value(QStringLiteral("fields")).toList()) {
      const QVariantList pair = field.toList();
      // Entries that are not a pair are skipped. Order and repeated names survive, so a=1 and a=2
      // arrive as two fields.
      if (pair.size() == 2) form.Fields.emplace_back(pair[0].toString(), pair[1].toString());
    }
    OnFormSubmit(form);
  };
  bridge->OnFollow = [this](const QString& url, const QString& frame) {
    if (OnScriptLink) OnScriptLink(QUrl(url), frame);
  };
  auto* channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("qnForms"), bridge);
  // The same world as the qnForms script below: elsewhere that script would find no
  // qt.webChannelTransport.
  page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
  const auto inject = [page](const char* name, const QString& source, quint32 world) {
    QWebEngineScript script;
    script.setName(QString::fromLatin1(name));
    script.setSourceCode(source);
    // At document creation the page has not yet run a script that could keep the unwrapped
    // submit().
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(true);
    page->scripts().insert(script);
  };
  inject("qnSubmitAnnounce", QString::fromUtf8(kSubmitAnnounceScript), QWebEngineScript::MainWorld);
  // The channel client goes first in one source, because the form script constructs a QWebChannel
  // as soon as it runs.
  inject("qnForms", ChannelScript() + QString::fromUtf8(kFormScript), QWebEngineScript::ApplicationWorld);
  QObject::connect(view_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  QObject::connect(view_, &QWebEngineView::loadFinished, this, [this] {
    // Cleared before the callback, so an owner that asks Loading() from it gets false. The
    // signal's success flag is not passed on: a failed load ends the same way.
    loading_ = false;
    if (OnLoadFinished) OnLoadFinished();
  });
  QObject::connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
    if (OnTitleChanged) OnTitleChanged(title);
  });
  QObject::connect(view_, &QWebEngineView::urlChanged, this, [this] {
    if (OnUrlChanged) OnUrlChanged();
  });
  QObject::connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
    if (OnLinkHovered) OnLinkHovered(url);
  });
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::AllowNewWindow() {
  // The decision may run an event loop in which this view is deleted; the counter is touched only
  // if it still exists.
  const QPointer<TWebBrowser> alive(this);
  const bool allowed = DecideNewWindow();
  if (alive && !allowed) ++refusedNewWindows_;
  return alive && allowed;
}

// Grants kFreeNewWindows windows, then asks. Were the limit 3, windows 1 to 3 would open freely
// and the 4th would ask; a yes restarts the count at 1 for that window, so 5 and 6 are free and
// the 7th asks again. A no, or no OnManyNewWindows, refuses every later request of this view.
bool TWebBrowser::DecideNewWindow() {
  // The page's script goes on while the question is open and may ask again: those are refused.
  if (newWindowsRefused_ || asking_) return false;
  if (newWindows_ < kFreeNewWindows) {
    ++newWindows_;
    return true;
  }
  // The question runs its own loop, in which the browser may be closed.
  const QPointer<TWebBrowser> alive(this);
  asking_ = true;
  const bool allowed = OnManyNewWindows && OnManyNewWindows();
  // No member may be touched past this point if the view is gone, not even to reset asking_.
  if (!alive) return false;
  asking_ = false;
  if (!allowed) {
    newWindowsRefused_ = true;
    return false;
  }
  newWindows_ = 1;
  return true;
}

// An empty name and the reserved ones load the whole view; any other name is looked up by the page
// through window.open.
void TWebBrowser::NavigateFrame(const QUrl& url, const QString& frame) {
  if (frame.isEmpty() || frame == QLatin1String("_top") || frame == QLatin1String("_self") ||
      frame == QLatin1String("_parent")) {
    view_->load(url);
    return;
  }
  // As a link with that target: the frame of that name anywhere in the page, else a new window.
  const QString js = QStringLiteral("window.open(%1, %2);").arg(JsString(url.toString(QUrl::FullyEncoded)), JsString(frame));
  view_->page()->runJavaScript(js, QWebEngineScript::ApplicationWorld);
}

void TWebBrowser::SetContent(const QByteArray& content, const QString& mediaType, const QUrl& baseUrl) {
  view_->setContent(content, mediaType, baseUrl);
}

void TWebBrowser::SetDefaultTextEncoding(const QString& name) {
  view_->page()->settings()->setDefaultTextEncoding(name);
}

// Runs in the pages' own world, so the script sees the page's variables, unlike the one in
// NavigateFrame.
void TWebBrowser::RunPageScript(const QString& script, std::function<void(const QVariant&)> result) {
  if (result)
    view_->page()->runJavaScript(script, QWebEngineScript::MainWorld, std::move(result));
  else
    view_->page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

QUrl TWebBrowser::Url() const { return view_->url(); }
QString TWebBrowser::Title() const { return view_->title(); }
bool TWebBrowser::CanGoBack() const { return view_->history()->canGoBack(); }
bool TWebBrowser::CanGoForward() const { return view_->history()->canGoForward(); }
void TWebBrowser::Back() { view_->back(); }
void TWebBrowser::Forward() { view_->forward(); }
void TWebBrowser::Stop() { view_->stop(); }
void TWebBrowser::Reload() { view_->reload(); }

}  // namespace qm
