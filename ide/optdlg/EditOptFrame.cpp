/*
 * Keeps a list of load and save closures for the controls a page binds and replays it in binding
 * order, so a page states the link between control and option once. Load pushes option values into
 * the controls, Save reads them back, and the virtual hooks run after the list in both directions.
 * The loading flag ties this to the live path: control signals end in Live, which drops them while
 * Load is at work. The free functions at the end build the named controls that pages bind.
 */
#include "ide/optdlg/EditOptFrame.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ide/optdlg/EditOptPreview.h"

namespace qm {

// The preview is held by reference and must outlive the page.
TEditOptFrame::TEditOptFrame(TEditOptPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {}

// Qt emits change signals from within the setters, so the flag has to cover the whole load;
// otherwise a changed control would write back to the preview and lay it out once per control.
void TEditOptFrame::Load(const TEditorOption& options) {
  loading_ = true;
  for (const TBinding& binding : bindings_) binding.load(options);
  LoadOptions(options);
  loading_ = false;
}

// SaveOptions comes last, so an override has the final word on a field that a bound control also
// writes.
void TEditOptFrame::Save(TEditorOption& options) const {
  for (const TBinding& binding : bindings_) binding.save(options);
  SaveOptions(options);
}

void TEditOptFrame::Bind(QCheckBox* box, bool TEditorOption::*option) {
  bindings_.push_back({[box, option](const TEditorOption& options) { box->setChecked(options.*option); },
                       [box, option](TEditorOption& options) { options.*option = box->isChecked(); }});
}

void TEditOptFrame::BindInverted(QCheckBox* box, bool TEditorOption::*option) {
  bindings_.push_back({[box, option](const TEditorOption& options) { box->setChecked(!(options.*option)); },
                       [box, option](TEditorOption& options) { options.*option = !box->isChecked(); }});
}

void TEditOptFrame::Bind(TOptNumberEdit* edit, int32_t TEditorOption::*option) {
  bindings_.push_back({[edit, option](const TEditorOption& options) { SetNumber(*edit, options.*option); },
                       [edit, option](TEditorOption& options) { options.*option = NumberOf(*edit); }});
}

void TEditOptFrame::Bind(QLineEdit* edit, std::string TEditorOption::*option) {
  bindings_.push_back(
      {[edit, option](const TEditorOption& options) { edit->setText(QString::fromStdString(options.*option)); },
       [edit, option](TEditorOption& options) { options.*option = edit->text().toStdString(); }});
}

void TEditOptFrame::BindIndex(QComboBox* box, TIndexOf indexOf, TSetIndex setIndex) {
  bindings_.push_back({[box, indexOf](const TEditorOption& options) {
                         const int index = indexOf(options);
                         // A value without an item selects item 0: in a box of 11 items, a stored
                         // 11 or -1 shows the first, and a later Save then stores the first value.
                         box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
                       },
                       [box, setIndex](TEditorOption& options) { setIndex(options, box->currentIndex()); }});
}

void TEditOptFrame::BindIndex(std::vector<QRadioButton*> buttons, TIndexOf indexOf, TSetIndex setIndex) {
  bindings_.push_back({[buttons, indexOf](const TEditorOption& options) {
                         const int index = indexOf(options);
                         // Falling back to index 0 requires a list with at least one button.
                         // Checking one button is enough, as exclusive siblings release theirs.
                         buttons[index >= 0 && static_cast<size_t>(index) < buttons.size() ? index : 0]->setChecked(true);
                       },
                       [buttons, setIndex](TEditorOption& options) {
                         const auto checked = std::find_if(buttons.begin(), buttons.end(),
                                                           [](const QRadioButton* button) { return button->isChecked(); });
                         // The button's position is the saved index: the third of three gives 2,
                         // and no checked button gives 0.
                         setIndex(options, checked == buttons.end() ? 0 : static_cast<int>(checked - buttons.begin()));
                       }});
}

// The change runs before the relayout, so the preview measures with the new setting.
void TEditOptFrame::Live(const std::function<void()>& change) {
  if (loading_) return;
  change();
  preview_.Relayout();
}

void TEditOptFrame::LiveCheck(QCheckBox* box, std::function<void(bool)> set) {
  QObject::connect(box, &QCheckBox::toggled, this, [this, set = std::move(set)](bool on) { Live([&] { set(on); }); });
}

QString PageText(const char* text) { return QString::fromUtf8(text); }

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
    // Qt makes radio buttons exclusive among siblings, so the shared parent is what separates this
    // set from other groups on the page.
    button->setParent(group);
    column->addWidget(button);
  }
  return group;
}

// Item order matters, since the binding stores the chosen position as the option's value.
QComboBox* NewChoiceBox(QWidget* parent, const char* name, std::span<const char* const> items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  return box;
}

}  // namespace qm
