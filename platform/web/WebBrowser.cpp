/*
 * Connects a web engine view to the callbacks its owner sets. Navigations and window requests
 * arrive through the page subclass; forms and script links arrive from injected scripts, over a
 * web channel, at a bridge object. The constructor wires all of this, and each callback is looked
 * up when its event comes, so the owner may set it after construction. Window requests also pass a
 * counter that grants, asks or refuses.
 */
#include "platform/web/WebBrowser.h"

#include <unistd.h>

#include <QFile>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "platform/web/FormBridge.h"
#include "platform/web/PageScripts.h"

#if defined(__SANITIZE_ADDRESS__)
// The engine's own library frees some of its objects with a size other than the one it made them
// with; the address sanitizer would stop every program that shows a page. Our code keeps the
// check in every other respect.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace qm {

namespace {

// The channel's client library, put ahead of the form script so that both run as one source; empty
// when the resource cannot be opened.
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
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (!browser_.OnBeforeNavigate) return true;
    return browser_.OnBeforeNavigate(url, type == NavigationTypeFormSubmitted, isMainFrame);
  }
  QWebEnginePage* createWindow(WebWindowType) override {
    // False also when the browser was destroyed during the question, so browser_ is not touched
    // after that.
    if (!browser_.AllowNewWindow()) return nullptr;
    TWebBrowser* other = browser_.OnNewWindow ? browser_.OnNewWindow() : nullptr;
    return other ? other->page() : nullptr;
  }

private:
  TWebBrowser& browser_;
};

void PrepareWebEngine() {
  if (::geteuid() != 0) return;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // A second browser finds the flag already there and adds nothing; flags set from outside are
  // kept in front of it.
  if (flags.contains("--no-sandbox")) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
}

TWebBrowser::TWebBrowser(QWidget* parent) : QWebEngineView(parent) {
  PrepareWebEngine();
  // The view owns the page, and the page owns the bridge and the channel, so the lambdas that
  // capture this go with the view.
  auto* page = new TPage(*this);
  setPage(page);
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
      // Each field is a name and a value; an entry of another length is dropped. A list keeps the
      // order and lets a name occur twice, which a map would not.
      if (pair.size() == 2) form.Fields.emplace_back(pair[0].toString(), pair[1].toString());
    }
    OnFormSubmit(form);
  };
  bridge->OnFollow = [this](const QString& url, const QString& frame) {
    if (OnScriptLink) OnScriptLink(QUrl(url), frame);
  };
  auto* channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("qnForms"), bridge);
  // The transport object appears only in the application world, so the page's own scripts, which
  // run in the main world, do not find it there.
  page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
  const auto inject = [page](const char* name, const QString& source, quint32 world) {
    QWebEngineScript script;
    script.setName(QString::fromLatin1(name));
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    // Without this, only the main frame would get the script, and forms inside frames would go
    // unnoticed.
    script.setRunsOnSubFrames(true);
    page->scripts().insert(script);
  };
  inject("qnSubmitAnnounce", QString::fromUtf8(kSubmitAnnounceScript), QWebEngineScript::MainWorld);
  inject("qnForms", ChannelScript() + QString::fromUtf8(kFormScript), QWebEngineScript::ApplicationWorld);
  QObject::connect(this, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  // The signal comes for failed loads too, and its success flag is ignored, so loading_ does not
  // stay true after an error.
  QObject::connect(this, &QWebEngineView::loadFinished, this, [this] { loading_ = false; });
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::AllowNewWindow() {
  const QPointer<TWebBrowser> alive(this);
  const bool allowed = DecideNewWindow();
  // The question may have destroyed this object, so the guard is tested before the counter is
  // touched.
  if (alive && !allowed) ++refusedNewWindows_;
  return alive && allowed;
}

// Three requests pass freely and the fourth asks. A yes sets the count to 1 for that fourth
// window, so the fifth and sixth pass and the seventh asks again.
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
  if (!alive) return false;
  asking_ = false;
  if (!allowed) {
    newWindowsRefused_ = true;
    return false;
  }
  newWindows_ = 1;
  return true;
}

// The three reserved names load the whole view, as an empty one does; other names are left to the
// engine to find.
void TWebBrowser::NavigateFrame(const QUrl& url, const QString& frame) {
  if (frame.isEmpty() || frame == QLatin1String("_top") || frame == QLatin1String("_self") ||
      frame == QLatin1String("_parent")) {
    load(url);
    return;
  }
  // As a link with that target: the frame of that name anywhere in the page, else a new window.
  const QString js = QStringLiteral("window.open(%1, %2);").arg(JsString(url.toString(QUrl::FullyEncoded)), JsString(frame));
  page()->runJavaScript(js, QWebEngineScript::ApplicationWorld);
}

void TWebBrowser::SetDefaultTextEncoding(const QString& name) {
  page()->settings()->setDefaultTextEncoding(name);
}

}  // namespace qm
