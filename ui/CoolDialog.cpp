#include "ui/CoolDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "platform/gui/Application.h"
#include "ui/ApplicationHelp.h"
#include "ui/DialogPlacement.h"
#include "ui/FileDialogFilter.h"

namespace qm {
namespace {

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// Qt's dialog that takes its place once, when it is first shown: sizes are known then, and the
// window is not yet on the screen.
class TCoolOpenDialog::TDialogWindow : public QFileDialog {
public:
  TDialogWindow(QWidget* parent, TCoolOpenDialog& component) : QFileDialog(parent), component_(component) {}

protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    if (placed_ || event->spontaneous()) return;
    placed_ = true;
    component_.SetDialogPos(*this);
  }

private:
  TCoolOpenDialog& component_;
  bool placed_ = false;
};

TCoolOpenDialog::TCoolOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TCoolOpenDialog::Execute() { return Run(TDialogKind::Open); }

bool TCoolSaveDialog::Execute() { return Run(TDialogKind::Save); }

bool TCoolOpenDialog::Run(TDialogKind kind) {
  QWidget* parent = Application().MainForm();
  if (!parent) parent = QApplication::activeWindow();
  TDialogWindow dialog(parent, *this);
  // Qt's own dialog is the one that takes extra rows. The list shows the descriptions alone:
  // the IDE's descriptions name their patterns already.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (!title_.empty()) dialog.setWindowTitle(QString::fromStdString(title_));
  if (kind == TDialogKind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options_.testFlag(TOpenOption::OverwritePrompt));
  } else if (options_.testFlag(TOpenOption::AllowMultiSelect)) {
    dialog.setFileMode(QFileDialog::ExistingFiles);  // Qt chooses several existing files only
  } else {
    dialog.setFileMode(options_.testFlag(TOpenOption::FileMustExist) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
  }
  if (!defaultExt_.empty()) dialog.setDefaultSuffix(QString::fromStdString(defaultExt_));
  const QStringList nameFilters = FileDialogNameFilters(filter_);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    const bool inList = filterIndex_ >= 1 && filterIndex_ <= nameFilters.size();
    dialog.selectNameFilter(nameFilters[inList ? filterIndex_ - 1 : 0]);
  }
  if (!initialDir_.empty()) dialog.setDirectory(PathText(initialDir_));
  if (!fileName_.empty()) dialog.selectFile(PathText(fileName_));

  DialogShown(dialog);
  if (options_.testFlag(TOpenOption::ShowHelp)) AddHelpButton(dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (accepted) {
    files_.clear();
    for (const QString& file : dialog.selectedFiles()) files_.push_back(PathBytes(file));
    fileName_ = files_.empty() ? std::string() : files_.front();
    // The list's position: with the patterns hidden Qt names the chosen filter by its
    // description only, and two descriptions may read the same.
    const auto* typeCombo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!nameFilters.isEmpty() && typeCombo && typeCombo->currentIndex() >= 0)
      filterIndex_ = typeCombo->currentIndex() + 1;
  }
  DialogClosed(dialog);
  return accepted;
}

void TCoolOpenDialog::AddHelpButton(QFileDialog& dialog) const {
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (!buttons) return;
  QPushButton* help = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("HelpButton"));
  // Last in the tab order: the keys from the name to the file type and code rows stay as they were.
  if (QWidget* last = dialog.previousInFocusChain(); last && last != help) QWidget::setTabOrder(last, help);
  const int32_t context = helpContext_;
  QObject::connect(help, &QPushButton::clicked, help, [context] { ShowHelpContext(context); });
}

void TCoolOpenDialog::SetDialogPos(QWidget& window) {
  QScreen* screen = MainFormScreen();
  if (!screen) return;
  const QRect frame = window.frameGeometry();
  QRect rect(ThirdDownPosition(screen->geometry(), frame.size()), frame.size());
  if (OnSettingPos) OnSettingPos(this, rect);
  window.move(rect.topLeft());
}

}  // namespace qm
