/*
 * Shows the settings of a run in fields that cannot be edited. The constructor makes the controls
 * empty; ShowRun then fills them from the settings and the two kind numbers. It overwrites every
 * field on each call, so the same dialog can show another run. Kinds and request methods become
 * texts through two name tables, and a value outside its table gives an empty text.
 */
#include "ide/dialogs/RunInfoDialog.h"

#include <iterator>

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/dialogs/DialogParts.h"
#include "ui/ApplicationHelp.h"
#include "ui/DialogButtonRow.h"

namespace qm {

using dialogs::Named;
using dialogs::Text;

namespace {

// No context of its own: help opens at its index page.
constexpr int32_t kHelpIndexContext = 0;
// Indexed by the kind number. ShowRun tests for 3 and 4, the last two entries here, so a new order
// needs a change there as well.
constexpr const char* kKindNames[] = {"コンソール", "テキスト", "ファイル", "CGI", "ブラウザ"};
// Indexed by the numeric value of TRequestMethod, so the entries must follow the order of its
// values.
constexpr const char* kMethodNames[] = {"GET", "POST", "POST multipart", "HEAD"};

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  // Read-only rather than disabled: the user can still select and copy the text.
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

// Kind 4 gives the last name; 5 equals the table's size and gives an empty string instead of a
// read past the end.
std::string RunKindName(uint8_t kind) { return kind < std::size(kKindNames) ? kKindNames[kind] : std::string(); }

std::string RequestMethodName(TRequestMethod method) {
  const auto index = static_cast<size_t>(method);
  return index < std::size(kMethodNames) ? kMethodNames[index] : std::string();
}

TRunInfoDialog::TRunInfoDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("RunInfoDialog");
  SetCaption(Text("実行情報"));
  FileNameEdit = ReadOnlyEdit(this, "Edit1");
  ArgumentsEdit = ReadOnlyEdit(this, "Edit2");
  InputEdit = ReadOnlyEdit(this, "Edit3");
  OutputEdit = ReadOnlyEdit(this, "Edit4");
  MethodEdit = ReadOnlyEdit(this, "Edit5");
  RequestMemo = Named(new QPlainTextEdit(this), "Memo1");
  RequestMemo->setReadOnly(true);
  Button1 = Named(new QPushButton(Text("OK"), this), "Button1");
  Button2 = Named(new QPushButton(Text("ヘルプ(&H)"), this), "Button2");

  auto* fields = new QFormLayout;
  fields->addRow(Text("ファイル名"), FileNameEdit);
  fields->addRow(Text("実行時引数"), ArgumentsEdit);
  fields->addRow(Text("入力"), InputEdit);
  fields->addRow(Text("出力"), OutputEdit);
  fields->addRow(Text("CGIメソッド"), MethodEdit);
  fields->addRow(Text("CGIパラメータ"), RequestMemo);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addLayout(fields);
  whole->addLayout(DialogButtonRow({Button1, Button2}));
  SetDefaultButton(Button1);
  // OK serves as the cancel button too: with nothing to edit there is nothing to discard, and the
  // button gives mrOk.
  SetCancelButton(Button1);
  resize(460, 300);

  QObject::connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
  QObject::connect(Button2, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpIndexContext); });
}

void TRunInfoDialog::ShowRun(const TDebugRunSettings& settings, uint8_t inputKind, uint8_t outputKind) {
  FileNameEdit->setText(QString::fromStdString(settings.ScriptPath));
  ArgumentsEdit->setText(QString::fromStdString(settings.Arguments));
  InputEdit->setText(QString::fromStdString(RunKindName(inputKind)));
  OutputEdit->setText(QString::fromStdString(RunKindName(outputKind)));
  // Only a run answered in a browser window was given a request.
  const bool browser = outputKind == 3 || outputKind == 4;
  // For other runs both request fields are cleared, not skipped, so that the request of a run
  // shown earlier does not remain.
  MethodEdit->setText(browser ? QString::fromStdString(RequestMethodName(settings.Method)) : QString());
  RequestMemo->setPlainText(browser ? QString::fromStdString(settings.RequestData) : QString());
}

}  // namespace qm
