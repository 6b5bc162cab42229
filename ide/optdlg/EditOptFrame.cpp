#include "ide/optdlg/EditOptFrame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ide/optdlg/EditOptPreview.h"

namespace qm {

TEditOptFrame::TEditOptFrame(TEditOptPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {}

void TEditOptFrame::Load(const TEditorOption& options) {
  loading_ = true;
  LoadOptions(options);
  loading_ = false;
}

void TEditOptFrame::Live(const std::function<void()>& change) {
  if (loading_) return;
  change();
  preview_.Relayout();
}

void TEditOptFrame::LiveCheck(QCheckBox* box, std::function<void(bool)> set) {
  QObject::connect(box, &QCheckBox::toggled, this, [this, set = std::move(set)](bool on) { Live([&] { set(on); }); });
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QRadioButton* NewRadioButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QGroupBox* NewRadioGroup(QWidget* parent, const char* caption, std::initializer_list<QRadioButton*> buttons) {
  auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
  auto* column = new QVBoxLayout(group);
  // Each group is its own set of exclusive buttons.
  for (QRadioButton* button : buttons) {
    button->setParent(group);
    column->addWidget(button);
  }
  return group;
}

}  // namespace qm
