/*
 * Lets the user pick variable names from a fixed list, by row or through two three-state boxes
 * that stand for groups of rows. The list's selection is the only real state: the boxes are
 * recomputed from it by UpdateChecks, and a click on one changes the selection through ToggleRows.
 * The counter updating_ is raised while code changes either side, so that the signals this causes
 * are not taken for the user's. Accept copies the selected names to chosen_ before it ends the
 * dialog, and the caller reads them afterwards.
 */
#include "ide/runset/EnvWizardDialog.h"
#include "debug/cgi/RequestVariables.h"
#include "ui/DialogButtonRow.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr int32_t kHelpContext = 3019;

// Zero is tested first, so an empty group (0 of 0) shows as unchecked rather than checked. With
// five rows, 0 selected gives unchecked, 2 partially checked and 5 checked.
Qt::CheckState StateOf(int selected, int total) {
  if (selected == 0) return Qt::Unchecked;
  return selected == total ? Qt::Checked : Qt::PartiallyChecked;
}

}  // namespace

const std::vector<std::string>& TEnvWizardDialog::Names() {
  static const std::vector<std::string> names{
      "AUTH_TYPE",       "CONTENT_LENGTH",  "CONTENT_TYPE",    "GATEWAY_INTERFACE", "HTTP_ACCEPT",
      "HTTP_COOKIE",     "HTTP_FORWARDED",  "HTTP_REFERER",    "HTTP_USER_AGENT",   "HTTP_X_FORWARDED_FOR",
      "PATH_INFO",       "PATH_TRANSLATED", "QUERY_STRING",    "REMOTE_ADDR",       "REMOTE_HOST",
      "REMOTE_IDENT",    "REMOTE_USER",     "REQUEST_METHOD",  "SCRIPT_NAME",       "SERVER_NAME",
      "SERVER_PORT",     "SERVER_PROTOCOL", "SERVER_SOFTWARE"};
  return names;
}

TEnvWizardDialog::TEnvWizardDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("EnvWizardDialog");
  SetCaption(QString::fromUtf8("環境変数追加"));
  SetHelpContext(kHelpContext);
  Label1 = new QLabel(QString::fromUtf8("環境変数キー:"), this);
  Label1->setObjectName("Label1");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows are added in the order of Names() and the list is not sorted, so a row number equals an
  // index into Names(); sessionRows_ relies on this.
  for (const std::string& name : Names()) ListBox1->addItem(QString::fromStdString(name));
  Label1->setBuddy(ListBox1);
  CheckBox1 = new QCheckBox(QString::fromUtf8("Quarnel Mill が自動設定する環境変数"), this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox2 = new QCheckBox(QString::fromUtf8("定義してある全ての環境変数"), this);
  CheckBox2->setObjectName("CheckBox2");
  for (QCheckBox* box : {CheckBox1, CheckBox2}) box->setTristate(true);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(QString::fromUtf8("キャンセル"), this);
  Button2->setObjectName("Button2");
  Button3 = new QPushButton(QString::fromUtf8("ヘルプ(&H)"), this);
  Button3->setObjectName("Button3");

  auto* buttons = DialogButtonRow({Button1, Button2, Button3});
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addWidget(Label1);
  whole->addWidget(ListBox1, 1);
  whole->addWidget(CheckBox1);
  whole->addWidget(CheckBox2);
  whole->addLayout(buttons);
  SetDefaultButton(Button1);
  SetCancelButton(Button2);
  resize(320, 420);

  // Turns the names a run sets by itself into row numbers. A name the list does not offer is
  // skipped, so the first box counts only rows that exist.
  for (const std::string_view name : kRequestVariables) {
    const auto& names = Names();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) sessionRows_.push_back(static_cast<int>(found - names.begin()));
  }
  std::sort(sessionRows_.begin(), sessionRows_.end());

  QObject::connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    if (updating_ == 0) UpdateChecks();
  });
  // The boxes use clicked, which setCheckState does not emit, so UpdateChecks can set them without
  // starting ToggleRows.
  QObject::connect(CheckBox1, &QCheckBox::clicked, this, [this] { ToggleRows(sessionRows_); });
  QObject::connect(CheckBox2, &QCheckBox::clicked, this, [this] { ToggleRows(AllRows()); });
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Accept(); });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });
  // Nothing is selected yet, so both boxes start unchecked.
  UpdateChecks();
}

std::vector<int> TEnvWizardDialog::AllRows() const {
  std::vector<int> rows(static_cast<size_t>(ListBox1->count()));
  for (int i = 0; i < ListBox1->count(); ++i) rows[static_cast<size_t>(i)] = i;
  return rows;
}

void TEnvWizardDialog::UpdateChecks() {
  ++updating_;
  const auto selectedOf = [this](const std::vector<int>& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                          [this](int row) { return ListBox1->item(row)->isSelected(); }));
  };
  const std::vector<int> all = AllRows();
  CheckBox1->setCheckState(StateOf(selectedOf(sessionRows_), static_cast<int>(sessionRows_.size())));
  CheckBox2->setCheckState(StateOf(selectedOf(all), static_cast<int>(all.size())));
  --updating_;
}

void TEnvWizardDialog::ToggleRows(const std::vector<int>& rows) {
  if (updating_ != 0) return;
  ++updating_;
  // Decided once, before any row changes, so all the rows get the same new state. With 2 of 5
  // selected the click selects all 5, and the next click deselects them; rows outside the group
  // are left alone.
  const bool allSelected =
      std::all_of(rows.begin(), rows.end(), [this](int row) { return ListBox1->item(row)->isSelected(); });
  for (int row : rows) ListBox1->item(row)->setSelected(!allSelected);
  // Lowered before UpdateChecks, which runs once for the whole group instead of once per row. It
  // also overwrites the state the three-state box moved to by itself when clicked.
  --updating_;
  UpdateChecks();
}

void TEnvWizardDialog::Accept() {
  chosen_.clear();
  // Walking the rows gives the names in list order, whatever order they were selected in.
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) chosen_.push_back(ListBox1->item(i)->text().toStdString());
  SetModalResult(TModalResult::mrOk);
}

}  // namespace qm
