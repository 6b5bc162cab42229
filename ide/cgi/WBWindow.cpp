#include "ide/cgi/WBWindow.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QStatusTipEvent>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "debug/cgi/FileURL.h"
#include "debug/cgi/FormSubmission.h"
#include "debug/cgi/HttpHeader.h"
#include "debug/cgi/ResponseCharset.h"
#include "debug/cgi/TextHTML.h"
#include "debug/cgi/WorkPage.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/actions/ActionCreation.h"
#include "ide/cgi/ActionToolButton.h"
#include "ide/windows/AppMessageBox.h"
#include "ide/windows/FitToMDIClient.h"
#include "platform/gui/ActionList.h"
#include "platform/os/RegularFileRead.h"
#include "platform/rtl/Exception.h"
#include "platform/web/BrowserEngine.h"
#include "platform/web/BrowserView.h"
#include "platform/web/TextureComposition.h"
#include "resources/CGITexts.h"
#include "ui/LtAction.h"
#include "ui/MDIFrame.h"
#include "ui/QueryRunDialog.h"
#include "ui/StationForm.h"

namespace qm {

TWBWindow* RunCGIWindow = nullptr;
TWBWindow* LastBrowserWindow = nullptr;

namespace {

constexpr char kBrowserCategory[] = "Browser";
constexpr char kCaption[] = "ブラウザ";
constexpr char kTooLarge[] = "送信するデータが64MBを超えるため実行できません。";
constexpr char kManyWindows[] = "このページはさらに新しいウィンドウを開こうとしています。開きますか？";
constexpr std::string_view kURLEncoded = "application/x-www-form-urlencoded";

// Run questions open in any browser window. The question is modal, so no user can click into a
// page meanwhile: a page that asks for runs then does so by its own script, in a loop perhaps,
// and is not heard.
int openRunQuestions = 0;

class TRunQuestionOpen {
public:
  TRunQuestionOpen() { ++openRunQuestions; }
  ~TRunQuestionOpen() { --openRunQuestions; }
  TRunQuestionOpen(const TRunQuestionOpen&) = delete;
  TRunQuestionOpen& operator=(const TRunQuestionOpen&) = delete;
};

constexpr uint64_t kMaxContentSize = 1024 * 1024;

QString EncodingName(TCharCode code) {
  switch (code) {
    case TCharCode::ccSJIS: return QStringLiteral("Shift_JIS");
    case TCharCode::ccJIS: return QStringLiteral("ISO-2022-JP");
    case TCharCode::ccEUCJP: return QStringLiteral("EUC-JP");
    case TCharCode::ccUTF16le: return QStringLiteral("UTF-16LE");
    case TCharCode::ccUTF16be: return QStringLiteral("UTF-16BE");
    default: return QStringLiteral("UTF-8");
  }
}

std::string Bytes(const QString& text, QStringEncoder& encoder) {
  const QByteArray bytes = encoder.encode(text);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Whether the code holds the text: the converter substitutes what it cannot hold without always
// saying so, so the bytes must read back to the text.
bool CodeHolds(const QByteArray& codec, const QString& text) {
  QStringEncoder encoder(codec.constData());
  QStringDecoder decoder(codec.constData());
  if (!encoder.isValid() || !decoder.isValid()) return true;
  const QByteArray bytes = encoder.encode(text);
  return !encoder.hasError() && QString(decoder.decode(bytes)) == text;
}

// A form field in the page's code; a character the code cannot hold goes as a numeric character
// reference, as browsers send it.
std::string FieldBytes(const QString& text, QStringEncoder& encoder, const QByteArray& codec) {
  if (CodeHolds(codec, text)) return Bytes(text, encoder);
  QString referenced;
  for (const char32_t code : QStringView(text).toUcs4()) {
    const QString one = QString::fromUcs4(&code, 1);
    referenced += CodeHolds(codec, one) ? one : QStringLiteral("&#%1;").arg(static_cast<uint32_t>(code));
  }
  return Bytes(referenced, encoder);
}

// Targets that load the whole page; any other frame name loads into that frame.
bool WholePage(const QString& frame) {
  return frame.isEmpty() || frame == QLatin1String("_top") || frame == QLatin1String("_self") ||
         frame == QLatin1String("_parent");
}

// A text response in UTF-8, read in encoding; empty encoding: the text's byte order mark decides.
std::string TextInUTF8(std::string_view bytes, const QString& encoding) {
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder decoder = encoding.isEmpty() ? QStringDecoder::decoderForHtml(view)
                                              : QStringDecoder(encoding.toLatin1().constData());
  if (!decoder.isValid()) decoder = QStringDecoder(QStringConverter::Utf8);
  return QString(decoder.decode(view)).toStdString();
}

std::string ContentTypeText(bool plain, const QString& encoding) {
  std::string type = plain ? "text/plain" : "text/html";
  if (!encoding.isEmpty()) type += ";charset=" + encoding.toStdString();
  return type;
}

void ShowReadOnlyText(QWidget* parent, const std::string& caption, const std::string& text) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromStdString(caption));
  auto* memo = new QPlainTextEdit(&dialog);
  memo->setReadOnly(true);
  memo->setPlainText(QString::fromStdString(text));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(memo);
  dialog.resize(480, 320);
  dialog.exec();
}

}  // namespace

std::function<bool(const TCGICue& cue)>& TWBWindow::RunOrQueue() {
  // Until a run path takes requests, each one waits in the queue.
  static std::function<bool(const TCGICue& cue)> runOrQueue = [](const TCGICue& cue) {
    if (CGICueManager) CGICueManager->Add(cue);
    return false;
  };
  return runOrQueue;
}

std::function<bool(const std::string& fileName, TCharCode& code)>& TWBWindow::PageCharCodeOf() {
  static std::function<bool(const std::string& fileName, TCharCode& code)> pageCharCodeOf;
  return pageCharCodeOf;
}

TWBWindow::TWBWindow(TComponent* owner, QWidget* parent)
    : TBaseMDIChildForm(owner, parent),
      browser_(MakeBrowserView(this)),
      toolBar_(new QToolBar(this)),
      actions_(new TActionList(this)) {
  setObjectName("WBWindow");
  SetCaption(QString::fromUtf8(kCaption));
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(16, 16));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(browser_, 1);

  AskRun = [this](const std::string& method, const std::string& postData, const std::string& url,
                  const std::string& script) {
    TQueryRunDialog dialog(nullptr, this);
    dialog.SetMethodType(method);
    dialog.SetPostData(postData);
    dialog.SetURL(url);
    dialog.SetScript(script);
    return static_cast<int32_t>(dialog.Execute());
  };
  AskManyWindows = [] { return AppMessageBox(kManyWindows, MB_YESNO | MB_ICONQUESTION) == IDYES; };
  ShowInformation = [](const std::string& text) { AppMessageBox(text, MB_OK | MB_ICONINFORMATION); };
  ShowError = [](const std::string& text) { AppMessageBox(text, MB_OK | MB_ICONERROR); };
  ShowHeader = [this](const std::string& caption, const std::string& text) { ShowReadOnlyText(this, caption, text); };
  AskStopRun = [] { return AppMessageBox(kTextCGIWindowBusy, MB_YESNO | MB_ICONQUESTION) == IDYES; };

  browser_->OnBeforeNavigate = [this](const QUrl& url, bool formSubmitted, bool) {
    return BeforeNavigate(url, formSubmitted);
  };
  browser_->OnFormSubmit = [this](const TPageForm& form) {
    // The page's script is waiting for the call to return: the question comes after.
    QMetaObject::invokeMethod(this, [this, form] { FormSubmitted(form); }, Qt::QueuedConnection);
  };
  browser_->OnScriptLink = [this](const QUrl& url, const QString& frame) {
    QMetaObject::invokeMethod(this, [this, url, frame] { LinkFollowed(url, frame); }, Qt::QueuedConnection);
  };
  browser_->OnNewWindow = [this]() -> TBrowserView* { return &Make(Owner())->Browser(); };
  browser_->OnManyNewWindows = [this] { return AskManyWindows(); };
  browser_->OnTitleChanged = [this](const QString& title) { ShowTitle(title); };
  browser_->OnUrlChanged = [this] { ShowTitle(browser_->Title()); };
  // The link under the mouse shows in the main window's status bar, as a hovered command's hint does.
  browser_->OnLinkHovered = [](const QString& url) {
    if (QWidget* station = StationForm()) {
      QStatusTipEvent tip(url);
      QApplication::sendEvent(station, &tip);
    }
  };
  browser_->OnLoadFinished = [this] {
    if (!hasPending_) return;
    hasPending_ = false;
    Load(pendingURL_, pendingFrame_);
  };
  CreateCommands();
}

TWBWindow::~TWBWindow() {
  if (RunCGIWindow == this) RunCGIWindow = nullptr;
  if (LastBrowserWindow == this) LastBrowserWindow = nullptr;
  if (CGICueManager) CGICueManager->DeleteByWindow(this);
}

TWBWindow* TWBWindow::Make(TComponent* owner) {
  auto* window = new TWBWindow(owner);
  window->AfterConstruction();
  auto* frame = dynamic_cast<TMDIFrame*>(StationForm());
  QMdiArea* area = frame ? frame->MDIArea() : nullptr;
  if (area) {
    // Before the view enters the main window, which it makes composed by the GL driver.
    PrepareForBrowserViews(*StationForm());
    QMdiSubWindow* host = area->addSubWindow(window);
    if (EnvironmentOption && EnvironmentOption->MaxSizeWindow) {
      host->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
    } else {
      const QSize size = area->viewport()->size();
      host->resize(std::max(size.width() * 2 / 3, 320), std::max(size.height() * 2 / 3, 240));
      KeepInsideMDIArea(*host, size);
    }
  }
  window->show();
  return window;
}

void TWBWindow::CreateCommands() {
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  struct TCommand {
    const char* name;
    const char* hint;
    E execute;
    E update;
    QStyle::StandardPixmap icon;
  };
  const TCommand commands[] = {
      {"BrowserGoBack", "戻る|履歴一覧中の１つ前のドキュメントに戻ります", E::Of<&TWBWindow::BackExecute>(this),
       E::Of<&TWBWindow::BackUpdate>(this), QStyle::SP_ArrowBack},
      {"BrowserGoForward", "進む|履歴一覧中の次のドキュメントに移動します", E::Of<&TWBWindow::ForwardExecute>(this),
       E::Of<&TWBWindow::ForwardUpdate>(this), QStyle::SP_ArrowForward},
      {"BrowserStop", "中止|実行中の転送を中止します", E::Of<&TWBWindow::StopExecute>(this),
       E::Of<&TWBWindow::StopUpdate>(this), QStyle::SP_BrowserStop},
      {"BrowserRefresh", "更新|最新の情報に更新する", E::Of<&TWBWindow::RefreshExecute>(this),
       E::Of<&TWBWindow::RefreshUpdate>(this), QStyle::SP_BrowserReload},
      {"BrowserShowHeader", "ヘッダー|ヘッダーを表示します", E::Of<&TWBWindow::ShowHeaderExecute>(this),
       E::Of<&TWBWindow::ShowHeaderUpdate>(this), QStyle::SP_FileDialogInfoView},
  };
  for (const TCommand& command : commands) {
    const std::string hint = command.hint;
    TLtAction* action = CreateEventAction(command.name, hint.substr(0, hint.find('|')), hint, kBrowserCategory,
                                          command.execute, command.update);
    toolBar_->addWidget(new TActionToolButton(*action, style()->standardIcon(command.icon), toolBar_));
  }
  SetCurrentActionList(previous);
}

void TWBWindow::Navigate(const QUrl& url, const QString& frame) {
  if (browser_->Loading()) {
    // A later request replaces one that waits: the page shows the newest.
    hasPending_ = true;
    pendingURL_ = url;
    pendingFrame_ = frame;
  } else {
    Load(url, frame);
  }
  if (!isVisible()) show();
}

void TWBWindow::Load(const QUrl& url, const QString& frame) {
  // The engine guesses the code of a page that names none, and a short Japanese page defeats the
  // guess: a page of a request shown as the whole page goes with the content type noted when it
  // was written. The content then travels as a data URL, so a large one is read from its file,
  // which then names its character set itself.
  const std::string fileName = url.isLocalFile() ? url.toLocalFile().toStdString() : std::string();
  const int32_t index =
      WholePage(frame) && HTMLWorkFileManager && !fileName.empty() ? HTMLWorkFileManager->IndexOfFile(fileName) : -1;
  const std::string contentType = index >= 0 ? HTMLWorkFileManager->GetRequestInfo(index).ContentType : std::string();
  if (!contentType.empty()) {
    // Read without blocking: something else than the page written may stand at its name now.
    std::string content;
    int error = 0;
    if (ReadRegularFile(fileName, kMaxContentSize, content, error) == TRegularFileRead::rfOk) {
      browser_->SetContent(QByteArray(content.data(), static_cast<qsizetype>(content.size())),
                           QString::fromStdString(contentType), url);
      return;
    }
  }
  browser_->NavigateFrame(url, frame);
}

void TWBWindow::ShowTitle(const QString& title) {
  // Without a title of its own the engine names a page by its address: a page of a request is
  // named after its script, not after its work file.
  const QUrl url = browser_->Url();
  const bool untitled = title.isEmpty() || title == url.toString() || title == url.fileName();
  if (untitled && url.isLocalFile() && HTMLWorkFileManager) {
    const int32_t index = HTMLWorkFileManager->IndexOfFile(url.toLocalFile().toStdString());
    const std::string script = index >= 0 ? HTMLWorkFileManager->GetRequestInfo(index).URL : std::string();
    if (!script.empty()) {
      SetCaption(QString::fromStdString(std::filesystem::path(script).filename().string()));
      return;
    }
  }
  SetCaption(title.isEmpty() ? QString::fromUtf8(kCaption) : title);
}

void TWBWindow::OpenFile(const std::string& fileName) {
  if (OpenFileHistory) OpenFileHistory->Add(fileName);
  ApplyPageEncoding(fileName);
  Navigate(QUrl(QString::fromStdString(MakeFileURL(fileName, ""))), QString());
}

void TWBWindow::ApplyPageEncoding(const std::string& script) {
  TCharCode code = RunOption ? RunOption->OutCharCode() : TCharCode::ccUTF8;
  TCharCode pageCode = TCharCode::ccUnknown;
  if (PageCharCodeOf() && PageCharCodeOf()(script, pageCode) && pageCode != TCharCode::ccUnknown) code = pageCode;
  pageEncoding_ = EncodingName(code);
  browser_->SetDefaultTextEncoding(pageEncoding_);
}

std::string TWBWindow::WritePage(std::string_view page, const std::string& contentType, const std::string& url,
                                const std::string& header, const std::string& query) {
  const std::string fileName =
      HTMLWorkFileManager ? WriteWorkPage(*HTMLWorkFileManager, url, query, header, page, contentType) : std::string();
  if (fileName.empty()) ShowError(kTextWorkFileFailed);
  return fileName;
}

void TWBWindow::PostText(const std::string& text, const std::string& url, const std::string& frame,
                         const std::string& query) {
  // The window shows its pages in the script page's code: the message is written in it.
  ApplyPageEncoding(url);
  QStringEncoder encoder(pageEncoding_.toLatin1().constData());
  QStringEncoder utf8(QStringConverter::Utf8);
  const QString frameName = QString::fromStdString(frame);
  const bool whole = WholePage(frameName);
  std::string page = Bytes(QString::fromStdString(text), encoder.isValid() ? encoder : utf8);
  const QString encoding = encoder.isValid() ? pageEncoding_ : QStringLiteral("UTF-8");
  if (!whole) page = WithCharsetMeta(page, encoding.toStdString());
  const std::string fileName = WritePage(page, whole ? ContentTypeText(false, encoding) : std::string(), url, "", query);
  if (fileName.empty()) return;
  const QUrl target(QString::fromStdString(MakeFileURL(fileName, "")));
  // The call dies with the window when it goes first.
  QMetaObject::invokeMethod(this, [this, target, frameName] { Navigate(target, frameName); }, Qt::QueuedConnection);
}

void TWBWindow::ShowResponse(std::string_view body, const std::string& url, const std::string& header,
                             const std::string& frame, const std::string& query) {
  ApplyPageEncoding(url);
  std::string contentType;
  GetContentType(header, contentType);
  const bool plain = ContentMediaType(contentType) == "text/plain";
  // The header's character set first, then the page's own, then the code of the script's page.
  QString encoding = pageEncoding_;
  TCharCode code = TCharCode::ccUnknown;
  if (CharCodeOfCharset(ContentCharset(contentType), code))
    encoding = EncodingName(code);
  else if (PageNamesItsCharset(body))
    encoding.clear();
  const QString frameName = QString::fromStdString(frame);
  // A page the engine reads from its file (in a frame, or too large to hand over) carries its
  // character set itself, and a text response becomes a page of text.
  const bool handedOver = WholePage(frameName) && body.size() <= kMaxContentSize;
  std::string page;
  if (handedOver)
    page = std::string(body);
  else if (plain)
    page = MakePlainTextHTML(TextInUTF8(body, encoding));
  else
    page = encoding.isEmpty() ? std::string(body) : WithCharsetMeta(body, encoding.toStdString());
  const std::string fileName =
      WritePage(page, handedOver ? ContentTypeText(plain, encoding) : std::string(), url, header, query);
  if (fileName.empty()) return;
  Navigate(QUrl(QString::fromStdString(MakeFileURL(fileName, ""))), frameName);
  if (isMinimized()) showNormal();
}

void TWBWindow::ShowUnendedHeader(const std::string& url, const std::string& header, const std::string& frame,
                                  const std::string& query) {
  const QString frameName = QString::fromStdString(frame);
  const bool whole = WholePage(frameName);
  std::string page = MakeTextHTMLWithLines(Format(kTextCGIHeaderNotEnded, url), header);
  if (!whole) page = WithCharsetMeta(page, "UTF-8");
  const std::string fileName =
      WritePage(page, whole ? ContentTypeText(false, QStringLiteral("UTF-8")) : std::string(), url, header, query);
  if (fileName.empty()) return;
  Navigate(QUrl(QString::fromStdString(MakeFileURL(fileName, ""))), frameName);
  if (isMinimized()) showNormal();
}

bool TWBWindow::BeforeNavigate(const QUrl& url, bool formSubmitted) {
  const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
  const TScriptNavigation navigation = ClassifyNavigation(text, "", "");
  if (navigation.Kind == TScriptNavigation::nkNotScript) return true;
  if (openRunQuestions > 0) return false;
  if (formSubmitted) {
    // A form the page's script did not hand over: its body cannot be read here.
    QMetaObject::invokeMethod(
        this, [this] { ShowInformation(Format(kTextCGIUnsupported, "POST")); }, Qt::QueuedConnection);
    return false;
  }
  QMetaObject::invokeMethod(
      this, [this, navigation, text] { Request(navigation, text, "", ""); }, Qt::QueuedConnection);
  return false;
}

void TWBWindow::LinkFollowed(const QUrl& url, const QString& frame) {
  if (openRunQuestions > 0) return;
  const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
  const TScriptNavigation navigation = ClassifyNavigation(text, "", "");
  if (navigation.Kind != TScriptNavigation::nkRequest) return;
  Request(navigation, text, frame.toStdString(), "");
}

void TWBWindow::FormSubmitted(const TPageForm& form) {
  if (openRunQuestions > 0) return;
  const std::string action = form.Action.toString(QUrl::FullyEncoded).toStdString();
  TScriptNavigation navigation = ClassifyNavigation(action, "", "");
  if (navigation.Kind == TScriptNavigation::nkNotScript) return;
  const bool post = form.Method == QLatin1String("post");
  const std::string encType = form.EncType.toStdString();
  if (post && StripHeaderParams(encType) != kURLEncoded) {
    ShowInformation(Format(kTextCGIUnsupported, StripHeaderParams(encType)));
    return;
  }
  const QByteArray charset = form.Charset.toLatin1();
  QStringEncoder encoder(charset.constData());
  const QByteArray codec = encoder.isValid() ? charset : QByteArray("UTF-8");
  QStringEncoder utf8(QStringConverter::Utf8);
  QStringEncoder& use = encoder.isValid() ? encoder : utf8;
  std::vector<std::pair<std::string, std::string>> fields;
  fields.reserve(form.Fields.size());
  for (const auto& [name, value] : form.Fields)
    fields.emplace_back(FieldBytes(name, use, codec), FieldBytes(value, use, codec));
  std::string data;
  if (!BuildFormData(fields, data)) {
    ShowError(kTooLarge);
    return;
  }
  navigation.Method = post ? cmPost : cmGet;
  navigation.Data = std::move(data);
  // A GET form sends its fields in place of the action's query: the question shows that URL.
  const std::string url = post ? action : URLWithQuery(action, navigation.Data);
  Request(navigation, url, form.Target.toStdString(), post ? std::string(kURLEncoded) : std::string());
}

void TWBWindow::Request(const TScriptNavigation& navigation, const std::string& url, const std::string& frame,
                        const std::string& mediaType) {
  if (openRunQuestions > 0) return;
  const bool post = navigation.Method == cmPost;
  const std::string method = post ? "POST " + mediaType : std::string("GET");
  int32_t answer = 0;
  {
    const TRunQuestionOpen open;
    answer = AskRun(method, post ? navigation.Data : std::string(), url, navigation.Script);
  }
  if (answer != static_cast<int32_t>(TQueryRunAnswer::Run) && answer != static_cast<int32_t>(TQueryRunAnswer::Step)) {
    return;
  }
  // A request aimed at a new window gets one, which shows both the running page and the answer:
  // each page aimed at "_blank" would open a window of its own.
  TWBWindow* shower = this;
  std::string showFrame = frame;
  if (frame == "_blank") {
    shower = Make(Owner());
    showFrame.clear();
  }
  TCGICue cue;
  cue.Step = answer == static_cast<int32_t>(TQueryRunAnswer::Step);
  cue.Method = navigation.Method;
  cue.Script = navigation.Script;
  cue.Data = navigation.Data;
  cue.Frame = showFrame;
  cue.Window = shower;
  const bool started = RunOrQueue() ? RunOrQueue()(cue) : false;
  shower->PostText(MakeTextHTML(Format(started ? kTextCGIRunning : kTextCGIWaiting, navigation.Script)),
                   navigation.Script, showFrame, navigation.Data);
}

bool TWBWindow::CloseQuery() {
  if (RunCGIWindow == this) {
    // The run's end shows its response here: the window stays until then.
    const QPointer<TWBWindow> alive(this);
    if (AskStopRun() && alive && RunCGIWindow == this && PerlDebugger) PerlDebugger->Terminate();
    return false;
  }
  return TBaseMDIChildForm::CloseQuery();
}

QUrl TWBWindow::CurrentURL() const { return browser_->Url(); }

void TWBWindow::BackExecute(TObject*) { browser_->Back(); }
void TWBWindow::BackUpdate(TObject* sender) {
  static_cast<TCustomAction*>(sender)->SetEnabled(browser_->CanGoBack());
}
void TWBWindow::ForwardExecute(TObject*) { browser_->Forward(); }
void TWBWindow::ForwardUpdate(TObject* sender) {
  static_cast<TCustomAction*>(sender)->SetEnabled(browser_->CanGoForward());
}
void TWBWindow::StopExecute(TObject*) { browser_->Stop(); }
void TWBWindow::StopUpdate(TObject* sender) { static_cast<TCustomAction*>(sender)->SetEnabled(browser_->Loading()); }
void TWBWindow::RefreshExecute(TObject*) { browser_->Reload(); }
void TWBWindow::RefreshUpdate(TObject* sender) { static_cast<TCustomAction*>(sender)->SetEnabled(true); }

void TWBWindow::ShowHeaderExecute(TObject*) {
  std::string fileName;
  std::string query;
  if (!HTMLWorkFileManager || !ParseFileURL(CurrentURL().toString(QUrl::FullyEncoded).toStdString(), fileName, query)) {
    return;
  }
  const int32_t index = HTMLWorkFileManager->IndexOfFile(fileName);
  if (index < 0) return;
  const TRequestInfo& info = HTMLWorkFileManager->GetRequestInfo(index);
  ShowHeader(MakeFileURL(info.URL, info.Query), info.Header);
}
void TWBWindow::ShowHeaderUpdate(TObject* sender) {
  std::string fileName;
  std::string query;
  const bool work = HTMLWorkFileManager &&
                    ParseFileURL(CurrentURL().toString(QUrl::FullyEncoded).toStdString(), fileName, query) &&
                    HTMLWorkFileManager->IndexOfFile(fileName) >= 0;
  static_cast<TCustomAction*>(sender)->SetEnabled(work);
}

}  // namespace qm
