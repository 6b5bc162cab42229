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

namespace qm {

namespace {

// Catches the submission of a form whose action is a local script and hands it over instead.
// It runs in its own world, so page scripts can neither see nor call the bridge.
constexpr char kFormScript[] = R"JS(
(function () {
  if (window.__qnForms) return;
  window.__qnForms = true;
  var bridge = null;
  if (typeof qt !== 'undefined' && qt.webChannelTransport)
    new QWebChannel(qt.webChannelTransport, function (channel) { bridge = channel.objects.qnForms; });
  function isLocalScript(href) {
    var url;
    try { url = new URL(href, document.baseURI); } catch (e) { return false; }
    return url.protocol === 'file:' && /\.(cgi|pl)$/i.test(url.pathname);
  }
  var clicked = null;
  document.addEventListener('click', function (ev) {
    var t = ev.target;
    while (t && t.nodeType === 1 && !(t.form && (t.type === 'submit' || t.type === 'image'))) t = t.parentElement;
    clicked = t && t.nodeType === 1 ? t : null;
  }, true);
  document.addEventListener('submit', function (ev) {
    if (ev.defaultPrevented || !bridge) return;
    var form = ev.target;
    var by = ev.submitter || (clicked && clicked.form === form ? clicked : null);
    function attr(name, fallback) { return by && by.hasAttribute(name) ? by.getAttribute(name) : fallback; }
    var action = new URL(attr('formaction', form.getAttribute('action') || document.URL), document.baseURI).href;
    if (!isLocalScript(action)) return;
    ev.preventDefault();
    var fields = [];
    new FormData(form).forEach(function (value, name) {
      fields.push([name, typeof value === 'string' ? value : value.name]);
    });
    if (by && by.name) fields.push([by.name, by.value]);
    var target = attr('formtarget', form.getAttribute('target') || '');
    if (!target || target === '_self') target = window === window.top ? '' : window.name;
    bridge.submit({method: String(attr('formmethod', form.getAttribute('method') || 'get')).toLowerCase(),
                   action: action,
                   enctype: attr('formenctype', form.getAttribute('enctype') || 'application/x-www-form-urlencoded'),
                   target: target, charset: document.characterSet, fields: fields});
  }, false);
})();
)JS";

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
    if (!browser_.AllowNewWindow()) return nullptr;
    // Every view of this process that shows pages is made here.
    auto* other = dynamic_cast<TWebBrowser*>(browser_.OnNewWindow ? browser_.OnNewWindow() : nullptr);
    return other ? other->view_->page() : nullptr;
  }

private:
  TWebBrowser& browser_;
};

void PrepareWebEngine() {
  if (::geteuid() != 0) return;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains("--no-sandbox")) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
}

TWebBrowser::TWebBrowser(QWidget* parent) : TBrowserView(parent) {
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
      if (pair.size() == 2) form.Fields.emplace_back(pair[0].toString(), pair[1].toString());
    }
    OnFormSubmit(form);
  };
  auto* channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("qnForms"), bridge);
  page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
  QWebEngineScript script;
  script.setName(QStringLiteral("qnForms"));
  script.setSourceCode(ChannelScript() + QString::fromUtf8(kFormScript));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  page->scripts().insert(script);
  QObject::connect(view_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  QObject::connect(view_, &QWebEngineView::loadFinished, this, [this] {
    loading_ = false;
    if (OnLoadFinished) OnLoadFinished();
  });
  QObject::connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
    if (OnTitleChanged) OnTitleChanged(title);
  });
  QObject::connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
    if (OnLinkHovered) OnLinkHovered(url);
  });
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::AllowNewWindow() {
  const QPointer<TWebBrowser> alive(this);
  const bool allowed = DecideNewWindow();
  if (alive && !allowed) ++refusedNewWindows_;
  return alive && allowed;
}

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

void TWebBrowser::RunPageScript(const QString& script) {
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
