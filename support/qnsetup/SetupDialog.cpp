/*
 * Builds the dialog around one path field and a failure label, and hands the field's text to
 * ApplyPerlSetup when OK is pressed. Success closes the dialog as accepted; a failure message or
 * an exception's text goes into the label and the dialog stays open for another try.
 */
#include "support/qnsetup/SetupDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "resources/StartUpTexts.h"
#include "support/qnsetup/PerlSetup.h"

namespace qm {

TSetupDialog::TSetupDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(kSetupTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8(kSetupPrompt), this));

  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8(kSetupPerlLabel), this);
  path_ = new QLineEdit(QString::fromStdString(FindPerlOnPath()), this);
  path_->setMinimumWidth(320);
  label->setBuddy(path_);
  auto* browse = new QPushButton(QString::fromUtf8(kSetupBrowse), this);
  // Push buttons in a dialog are auto-default, so without this Enter could open the file picker
  // instead of pressing OK.
  browse->setAutoDefault(false);
  row->addWidget(label);
  row->addWidget(path_, 1);
  row->addWidget(browse);
  layout->addLayout(row);

  failure_ = new QLabel(this);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: #c00000"));
  failure_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  failure_->hide();
  layout->addWidget(failure_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  layout->addWidget(buttons);

  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  // accept is virtual, so naming QDialog::accept still runs the override below.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TSetupDialog::accept() {
  std::string failure;
  bool applied = false;
  // A slot is a boundary: nothing may leave it.
  try {
    applied = ApplyPerlSetup(path_->text().trimmed().toStdString(), failure);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Only the base accept ends exec with Accepted; leaving it out on failure keeps the window open.
  if (applied) {
    QDialog::accept();
    return;
  }
  failure_->setText(QString::fromStdString(failure));
  failure_->show();
  path_->setFocus();
}

void TSetupDialog::Browse() {
  const QString current = path_->text().trimmed();
  // With "/opt/perl/bin/perl" in the field the picker starts in "/opt/perl/bin"; a bare "perl"
  // resolves against the working directory.
  const QString folder = current.isEmpty() ? QStringLiteral("/usr/bin") : QFileInfo(current).absolutePath();
  const QString chosen = QFileDialog::getOpenFileName(this, QString::fromUtf8(kSetupBrowseTitle), folder, QString(),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
  // A cancelled picker returns an empty string, and the typed path is kept.
  if (!chosen.isEmpty()) path_->setText(chosen);
}

}  // namespace qm
