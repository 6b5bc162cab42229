/*
 * Puts an editable name box and a browse button into a group box above the shared button row. The
 * name lives in the box alone: typed, picked from the history or browsed, it is read back by
 * FileName in the same way and passed on as it stands.
 */
#include "ide/dialogs/QueryFileNameDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/dialogs/DialogParts.h"
#include "ide/dialogs/QueryDialogParts.h"
#include "ui/CoolDialog.h"

namespace qm {

using dialogs::Named;
using dialogs::Text;

TQueryFileNameDialog::TQueryFileNameDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("QueryFileNameDialog");
  // The name alone is read back: the file's code is chosen where it is opened.
  CoolOpenDialog1 = new TCoolOpenDialog(this);
  CoolOpenDialog1->SetName("CoolOpenDialog1");
  // Comes first because it assigns GroupBox1, the parent of the browse button and the owner of the
  // row layout below.
  ComboBox1 = dialogs::GroupedDropDown(this, GroupBox1, "GroupBox1", "ComboBox1");
  Button4 = Named(new QPushButton(Text("..."), GroupBox1), "Button4");
  Button4->setAutoDefault(false);
  Button4->setFixedWidth(Button4->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  auto* row = new QHBoxLayout(GroupBox1);
  row->addWidget(ComboBox1);
  row->addWidget(Button4);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addWidget(GroupBox1);
  // Appends to the layout, so it follows the group box to put the buttons at the bottom, and
  // precedes the resize, whose height has to include them.
  dialogs::AddQueryButtons(*this, *whole, Button1, Button2, Button3);
  resize(400, sizeHint().height());

  QObject::connect(Button4, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { BrowseFileName(); }); });
}

TQueryFileNameDialog::~TQueryFileNameDialog() = default;

void TQueryFileNameDialog::SetLabel(const std::string& label) { GroupBox1->setTitle(QString::fromStdString(label)); }

void TQueryFileNameDialog::SetFileName(const std::string& fileName) {
  ComboBox1->setEditText(QString::fromStdString(fileName));
}

std::string TQueryFileNameDialog::FileName() const { return dialogs::TextOf(*ComboBox1); }

void TQueryFileNameDialog::SetHistory(const std::vector<std::string>& lines) {
  // Can be called before or after SetFileName, since refilling the list keeps the text in the box.
  dialogs::SetDropDownLines(*ComboBox1, lines);
}

void TQueryFileNameDialog::SetFilter(const std::string& filter) { CoolOpenDialog1->SetFilter(filter); }

void TQueryFileNameDialog::BrowseFileName() {
  CoolOpenDialog1->SetFileName(FileName());
  // The name is replaced only after a choice; otherwise the one in the box stays.
  if (CoolOpenDialog1->Execute()) SetFileName(CoolOpenDialog1->FileName());
}

}  // namespace qm
