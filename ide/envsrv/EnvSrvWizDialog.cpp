/*
 * Asks for a URL, a merge option and proxy settings, fetches a reply with them and parses it into
 * result_. The constructor fills the controls from option_; the Get button runs Fetch, which
 * checks the URL and port before WriteOption copies the controls back. A TEveSrvProgDialog then
 * does the transfer from that same option_, and ParseEnvServerReply decides whether this dialog
 * closes with mrOk. A refused entry, a failed transfer or an unusable reply leaves it open for
 * another try. Once the checks have passed, option_ and the histories keep the new entries, even
 * if the user cancels afterwards.
 */
#include "ide/envsrv/EnvSrvWizDialog.h"

#include <optional>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "debug/cgi/EnvServerReply.h"
#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/envsrv/EveSrvProgDialog.h"
#include "ide/options/EnvSrvOption.h"
#include "ide/windows/AppMessageBox.h"
#include "resources/EnvSrvTexts.h"
#include "ui/DialogButtonRow.h"
#include "ui/FindNumberForm.h"
#include "ui/FormParts.h"

namespace qm {

using forms::Text;

namespace {

constexpr int32_t kHelpContext = 3020;

// Masks a password with '*', whatever the style's own mask character.
class TStarPasswordStyle : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QComboBox* HistoryBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  // The list mirrors the stored history, so Enter must not add the typed text to it by itself.
  box->setInsertPolicy(QComboBox::NoInsert);
  // Without this, Qt would complete a typed address to an earlier entry.
  box->setCompleter(nullptr);
  return box;
}

void FillFromHistory(QComboBox* box, const TLineHistory* history) {
  // Saved because clear() empties the edit field of an editable box as well.
  const QString text = box->currentText();
  box->clear();
  if (history)
    for (const std::string& line : history->Lines()) box->addItem(QString::fromStdString(line));
  // Qt selects the first item added to an empty box and puts its text in the field. Deselecting it
  // and restoring the saved text keeps what the user had typed.
  box->setCurrentIndex(-1);
  box->setEditText(text);
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QLabel* Label(QWidget* parent, const char* text, QWidget* buddy) {
  auto* label = new QLabel(Text(text), parent);
  label->setBuddy(buddy);
  return label;
}

void AddTo(TLineHistory* history, const std::string& text) {
  // An empty text, such as a proxy left blank, gets no history entry.
  if (history && !text.empty()) history->Add(text);
}

}  // namespace

TEnvSrvWizDialog::TEnvSrvWizDialog(TEnvSrvOption& option, TComponent* owner, QWidget* parent)
    : TModalChildForm(owner, parent), option_(option) {
  setObjectName("EnvSrvWizDialog");
  setWindowTitle(Text(kTextEnvSrvCaption));
  SetHelpContext(kHelpContext);

  URLComboBox = HistoryBox(this, "URLComboBox");
  Label1 = Label(this, kTextEnvSrvURLLabel, URLComboBox);
  OptionGroup = new QGroupBox(Text(kTextEnvSrvOptionGroup), this);
  // The three share OptionGroup as parent, which is what makes Qt treat them as mutually
  // exclusive.
  KeyAndValueRadio = new QRadioButton(Text(kTextEnvSrvKeyAndValue), OptionGroup);
  KeyOnlyRadio = new QRadioButton(Text(kTextEnvSrvKeyOnly), OptionGroup);
  ValueOnlyRadio = new QRadioButton(Text(kTextEnvSrvValueOnly), OptionGroup);
  auto* optionLayout = new QVBoxLayout(OptionGroup);
  for (QRadioButton* radio : {KeyAndValueRadio, KeyOnlyRadio, ValueOnlyRadio}) optionLayout->addWidget(radio);

  UseProxyCheckBox = new QCheckBox(Text(kTextEnvSrvUseProxy), this);
  UseProxyCheckBox->setObjectName("UseProxyCheckBox");
  ProxyGroup = new QGroupBox(Text(kTextEnvSrvProxyGroup), this);
  ProxyComboBox = HistoryBox(ProxyGroup, "ProxyComboBox");
  PortEdit = Edit(ProxyGroup, "PortEdit");
  UserNameEdit = Edit(ProxyGroup, "UserNameEdit");
  PassWordEdit = Edit(ProxyGroup, "PassWordEdit");
  auto* starStyle = new TStarPasswordStyle;
  // setStyle does not take ownership, so the edit is made the parent and deletes the style along
  // with itself.
  starStyle->setParent(PassWordEdit);
  PassWordEdit->setStyle(starStyle);
  PassWordEdit->setEchoMode(QLineEdit::Password);
  // A port has five digits at most: the server's name takes the room.
  PortEdit->setMaximumWidth(PortEdit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  auto* proxyLayout = new QGridLayout(ProxyGroup);
  proxyLayout->addWidget(Label(ProxyGroup, kTextEnvSrvServerLabel, ProxyComboBox), 0, 0);
  proxyLayout->addWidget(ProxyComboBox, 0, 1);
  proxyLayout->addWidget(Label(ProxyGroup, kTextEnvSrvPortLabel, PortEdit), 0, 2);
  proxyLayout->addWidget(PortEdit, 0, 3);
  proxyLayout->addWidget(Label(ProxyGroup, kTextEnvSrvUserLabel, UserNameEdit), 1, 0);
  proxyLayout->addWidget(UserNameEdit, 1, 1, 1, 3);
  proxyLayout->addWidget(Label(ProxyGroup, kTextEnvSrvPassWordLabel, PassWordEdit), 2, 0);
  proxyLayout->addWidget(PassWordEdit, 2, 1, 1, 3);
  proxyLayout->setColumnStretch(1, 1);

  GetButton = new QPushButton(Text(kTextEnvSrvGet), this);
  CancelButton = new QPushButton(Text(kTextEnvSrvCancel), this);
  HelpButton = new QPushButton(Text(kTextEnvSrvHelp), this);
  GetButton->setObjectName("GetButton");
  CancelButton->setObjectName("CancelButton");
  HelpButton->setObjectName("HelpButton");
  auto* buttons = DialogButtonRow({GetButton, CancelButton, HelpButton});
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 6, 8, 6);
  whole->addWidget(Label1);
  whole->addWidget(URLComboBox);
  whole->addWidget(OptionGroup);
  whole->addWidget(UseProxyCheckBox);
  whole->addWidget(ProxyGroup);
  whole->addLayout(buttons);
  resize(420, 330);
  SetDefaultButton(GetButton);
  SetCancelButton(CancelButton);

  // Fills the drop-down lists while the fields are still empty; the option's own texts follow.
  ReloadHistories();
  URLComboBox->setEditText(QString::fromStdString(option_.URL));
  switch (option_.MargOption) {
    case TESOMergeOption::moNone:
      KeyAndValueRadio->setChecked(true);
      break;
    case TESOMergeOption::moKeyOnly:
      KeyOnlyRadio->setChecked(true);
      break;
    case TESOMergeOption::moValueOnly:
      ValueOnlyRadio->setChecked(true);
      break;
  }
  UseProxyCheckBox->setChecked(option_.UseProxy);
  ProxyComboBox->setEditText(QString::fromStdString(option_.Proxy));
  // A stored port of 0 shows as "0"; Fetch reads an emptied field as 0 again.
  PortEdit->setText(QString::number(option_.ProxyPort));
  UserNameEdit->setText(QString::fromStdString(option_.UserName));
  PassWordEdit->setText(QString::fromStdString(option_.PassWord));

  QObject::connect(GetButton, &QPushButton::clicked, this, [this] { Fetch(); });
  QObject::connect(CancelButton, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

TEnvSrvWizDialog::~TEnvSrvWizDialog() = default;

void TEnvSrvWizDialog::ReloadHistories() {
  // The history may be null, in which case the list stays empty.
  FillFromHistory(URLComboBox, EnvSrvURLHistory.get());
  FillFromHistory(ProxyComboBox, EnvSrvProxyHistory.get());
}

void TEnvSrvWizDialog::Refuse(QWidget* box, const char* message) {
  AppMessageBox(message, MB_OK | MB_ICONERROR);
  box->setFocus();
  // The box is either a plain edit or an editable combo box. Selecting the whole text in either
  // lets the next keystroke replace the refused entry.
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

// Takes the port as a number already checked by Fetch, because the field's text may be empty.
// Proxy values are written even with the proxy switched off, so they are there when it is switched
// on again.
void TEnvSrvWizDialog::WriteOption(int32_t port) {
  option_.URL = URLComboBox->currentText().toStdString();
  // With neither of these two checked the choice is key and value, stored as moNone just as the
  // constructor reads it.
  option_.MargOption = KeyOnlyRadio->isChecked()     ? TESOMergeOption::moKeyOnly
                       : ValueOnlyRadio->isChecked() ? TESOMergeOption::moValueOnly
                                                     : TESOMergeOption::moNone;
  option_.UseProxy = UseProxyCheckBox->isChecked();
  option_.Proxy = ProxyComboBox->currentText().toStdString();
  option_.ProxyPort = port;
  option_.UserName = UserNameEdit->text().toStdString();
  option_.PassWord = PassWordEdit->text().toStdString();
}

void TEnvSrvWizDialog::Fetch() {
  if (URLComboBox->currentText().trimmed().isEmpty()) {
    Refuse(URLComboBox, kTextEnvSrvNoURL);
    return;
  }
  int32_t port = 0;
  if (!PortEdit->text().trimmed().isEmpty()) {
    const std::optional<int32_t> number = LineNumberOf(PortEdit->text());
    // An empty field passes as 0, 65535 is accepted and 65536 refused. The check applies whether
    // or not the proxy is switched on.
    if (!number || *number < 0 || *number > 65535) {
      Refuse(PortEdit, kTextEnvSrvPortRange);
      return;
    }
    port = *number;
  }
  // Must precede the progress dialog, which is given option_ and not the controls.
  WriteOption(port);
  AddTo(EnvSrvURLHistory.get(), option_.URL);
  AddTo(EnvSrvProxyHistory.get(), option_.Proxy);
  // Shows the entries just added if the dialog stays open; the typed texts survive the refill.
  ReloadHistories();

  TEveSrvProgDialog progress(option_, nullptr, this);
  // The handler gets the progress dialog before ShowModal, which does not return until that dialog
  // is closed.
  if (OnProgress) OnProgress(progress);
  const TModalResult fetched = progress.ShowModal();
  if (fetched != TModalResult::mrOk) {
    // A cancel needs no word; a failure says what went wrong.
    if (!progress.Failure().empty()) AppMessageBox(progress.Failure(), MB_OK | MB_ICONERROR);
    return;
  }
  // Reached only after a completed transfer. An unusable reply is reported and sets no modal
  // result, so the user can correct the URL and fetch again.
  switch (ParseEnvServerReply(progress.Reply(), result_)) {
    case TEnvServerReplyError::None:
      SetModalResult(TModalResult::mrOk);
      return;
    case TEnvServerReplyError::NoHeader:
      // Refused even when empty: taking nothing from a wrong URL as success would hide the mistake.
      AppMessageBox(std::string(kTextEnvSrvNoHeader) + "\n" +
                        (progress.Reply().empty() ? kTextEnvSrvEmptyReply : kTextEnvSrvUnsignedReply),
                    MB_OK | MB_ICONERROR);
      return;
    case TEnvServerReplyError::Version:
      AppMessageBox(kTextEnvSrvVersion, MB_OK | MB_ICONERROR);
      return;
  }
}

}  // namespace qm
