/*
 * Runs one HTTP fetch behind a modal dialog. The constructor builds the widgets, the stream and
 * the transfer thread; showing the dialog starts the thread, whose progress callback rewrites the
 * label. The transfer's end arrives as a WM_HTTP_NOTIFY message, which event() hands to Notified()
 * to choose the modal result. That result also serves as the flag that a cancel came first.
 */
#include "ide/envsrv/EveSrvProgDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "editor/document/WorkStream.h"
#include "ide/envsrv/FetchFailureText.h"
#include "ide/options/EnvSrvOption.h"
#include "resources/EnvSrvTexts.h"
#include "ui/FormParts.h"
#include "ui/ShockPanel.h"

namespace qm {

using forms::Text;

namespace {

QString StageText(THttpStage stage, int64_t bytes) {
  switch (stage) {
    case THttpStage::Connecting:
      return Text(kTextEnvSrvConnecting);
    case THttpStage::Sending:
      return Text(kTextEnvSrvSending);
    case THttpStage::Receiving:
      return Text(kTextEnvSrvReceiving).arg(bytes);
  }
  return {};
}

}  // namespace

THttpGetRequest EnvServerRequest(const TEnvSrvOption& option) {
  THttpGetRequest request;
  request.URL = option.URL;
  // A proxy switched on with an empty name is ignored: UseProxy true and Proxy "" gives a request
  // without a proxy, and the port and login are dropped with it.
  if (option.UseProxy && !option.Proxy.empty())
    request.Proxy = THttpProxy{option.Proxy, option.ProxyPort, option.UserName, option.PassWord};
  return request;
}

TEveSrvProgDialog::TEveSrvProgDialog(const TEnvSrvOption& option, TComponent* owner, QWidget* parent)
    : TModalChildForm(owner, parent) {
  setObjectName("EveSrvProgDialog");
  setWindowTitle(Text(kTextEnvSrvProgressCaption));
  Label1 = new QLabel(Text(kTextEnvSrvConnecting), this);
  Label1->setObjectName("Label1");
  ShockPanel1 = new TShockPanel(this);
  ShockPanel1->setObjectName("ShockPanel1");
  ShockPanel1->SetSockRatio(750);
  ShockPanel1->setFixedHeight(16);
  Button1 = new QPushButton(Text(kTextEnvSrvCancel), this);
  Button1->setObjectName("Button1");
  Button1->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addWidget(Label1);
  whole->addWidget(ShockPanel1);
  whole->addLayout(buttons);
  resize(320, 110);
  SetCancelButton(Button1);
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Cancel(); });

  // The stream has to exist before the thread, which is handed a reference to it.
  stream_ = std::make_unique<TWorkStream>();
  thread_ = std::make_unique<THttpThread>(this, EnvServerRequest(option), *stream_,
                                          [this](THttpStage stage, int64_t bytes) {
                                            Label1->setText(StageText(stage, bytes));
                                          });
}

TEveSrvProgDialog::~TEveSrvProgDialog() {
  // The thread goes first: it writes into the stream until it ends.
  thread_.reset();
  stream_.reset();
}

// The reply is read from the thread object, so take it before the dialog goes.
const std::string& TEveSrvProgDialog::Reply() const { return thread_->Block(); }

void TEveSrvProgDialog::showEvent(QShowEvent* event) {
  TModalChildForm::showEvent(event);
  thread_->Start();
}

void TEveSrvProgDialog::Cancel() {
  // The result is set before the abort, so a notice the abort brings finds it no longer mrNone and
  // Notified() leaves it alone.
  SetModalResult(TModalResult::mrCancel);
  thread_->Abort();
}

void TEveSrvProgDialog::Notified(WPARAM notice) {
  // A cancel already ended the dialog: the transfer's own end changes nothing.
  if (ModalResult() != TModalResult::mrNone) return;
  if (notice == kHttpNotifyComplete) {
    SetModalResult(TModalResult::mrOk);
    return;
  }
  // Only a failed notice fills failure_; a notice that is neither this nor completion ends as
  // mrCancel with the text empty, just like the user's cancel.
  if (notice == kHttpNotifyFailed) failure_ = FetchFailureText(thread_->Result());
  SetModalResult(TModalResult::mrCancel);
}

bool TEveSrvProgDialog::event(QEvent* event) {
  if (TMessage* message = MessageOf(event); message && message->Msg == WM_HTTP_NOTIFY) {
    Notified(message->WParam);
    return true;
  }
  return TModalChildForm::event(event);
}

}  // namespace qm
