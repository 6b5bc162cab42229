/*
 * Lets the user choose a font family, size and character set and shows the result in the preview.
 * Loading sets the filters and size, FillFamilies lists the matching families, and ShowCurrentName
 * marks the current one without changing it. A user's choice instead runs through FamilyChosen or
 * a size or character set handler and ends in ApplyPreviewFont. The name and character set to be
 * saved live in fontName_ and fontCharset_, not in the widgets, while the size is read from its
 * number field. The filling_ flag keeps the handlers quiet while code refills the lists.
 */
#include "ide/optdlg/EditOptFontFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/window/MOXWindowEx.h"
#include "ide/optdlg/EditOptPreview.h"
#include "ide/options/EditorOption.h"
#include "platform/gui/LogFont.h"

namespace qm {

namespace {

// Given to the preview while the character set box has no selection.
constexpr uint8_t kDefaultCharset = 1;

QIcon LetterIcon(QChar letter, QColor color) {
  QPixmap mark(16, 16);
  // A new pixmap starts with undefined contents, so it has to be cleared before drawing.
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setPen(color);
  painter.drawText(mark.rect(), Qt::AlignCenter, QString(letter));
  return QIcon(mark);
}

// The image of a family's kind: none for faces without outlines, a mark for each outline kind.
QIcon FontKindIcon(int kind) {
  if (kind <= 0) return {};
  // Static locals are built on the first call, when the application object that pixmaps need
  // already exists.
  static const QIcon trueType = LetterIcon(u'T', QColor(0, 0, 160));
  static const QIcon openType = LetterIcon(u'O', QColor(0, 128, 0));
  // Kind 2 gets the O mark, and every other positive kind gets the T mark.
  return kind == 2 ? openType : trueType;
}
// Must stay Qt::UserRole, the role under which addItem stores the data passed with a text.
constexpr int kCharsetRole = Qt::UserRole;

}  // namespace

TEditOptFontFrame::TEditOptFontFrame(TEditOptPreview& preview, QWidget* parent) : TEditOptFrame(preview, parent) {
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  Edit2->installEventFilter(this);
  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName("ListBox2");
  CxNumEdit1 = NewNumberEdit(this, "CxNumEdit1", 1, 72);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  CheckBox1 = NewCheckBox(this, "CheckBox1", "プロポーショナル");
  CheckBox2 = NewCheckBox(this, "CheckBox2", "日本語");
  CheckBox3 = NewCheckBox(this, "CheckBox3", "TrueType");

  auto* nameColumn = new QVBoxLayout;
  auto* nameLabel = new QLabel(PageText("フォント名:"), this);
  nameLabel->setBuddy(Edit2);
  nameColumn->addWidget(nameLabel);
  nameColumn->addWidget(Edit2);
  nameColumn->addWidget(TreeView1, 1);
  auto* sizeColumn = new QVBoxLayout;
  auto* sizeLabel = new QLabel(PageText("サイズ:"), this);
  sizeLabel->setBuddy(CxNumEdit1);
  sizeColumn->addWidget(sizeLabel);
  sizeColumn->addWidget(CxNumEdit1);
  sizeColumn->addWidget(ListBox2, 1);
  auto* lists = new QHBoxLayout;
  lists->addLayout(nameColumn, 3);
  lists->addLayout(sizeColumn, 1);
  auto* charsetRow = new QFormLayout;
  charsetRow->addRow(PageText("書体の種類:"), ComboBox1);
  auto* filters = new QHBoxLayout;
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) filters->addWidget(box);
  filters->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addLayout(lists, 1);
  column->addLayout(charsetRow);
  column->addLayout(filters);

  QObject::connect(TreeView1, &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                     // Clearing the tree and setting its current item raise this signal too; only
                     // a choice outside filling and loading may change the font.
                     if (!filling_ && !Loading()) FamilyChosen(item);
                   });
  QObject::connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing the list reports row -1, which is no choice.
    if (filling_ || row < 0) return;
    bool ok = false;
    const int size = ListBox2->item(row)->text().toInt(&ok);
    // Goes through the number field, because FontSize reads the size from there alone.
    if (ok) SetNumber(*CxNumEdit1, size);
  });
  OnNumberChanged(CxNumEdit1, this, [this] {
    if (!filling_) Live([this] { ApplyPreviewFont(); });
  });
  QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    fontCharset_ = static_cast<uint8_t>(ComboBox1->itemData(index, kCharsetRole).toInt());
    Live([this] { ApplyPreviewFont(); });
  });
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
    QObject::connect(box, &QCheckBox::toggled, this, [this](bool) {
      // Skipped while loading, since LoadOptions sets all three boxes and then fills the tree once
      // itself.
      if (!Loading()) FillFamilies();
    });
  // textEdited reports typing only, so the setText calls elsewhere do not scroll the tree.
  QObject::connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) { TypedName(text); });
}

void TEditOptFontFrame::LoadOptions(const TEditorOption& options) {
  fontName_ = options.FontName;
  fontCharset_ = options.FontCharset;
  // The filters start from the options every time; their changes are not stored.
  CheckBox1->setChecked(!options.FixedPitchFont);
  CheckBox2->setChecked(options.SJISFont);
  CheckBox3->setChecked(options.TrueTypeFont);
  // Must come before FillFamilies, which ends up marking the row of the current size.
  SetNumber(*CxNumEdit1, options.FontSize);
  FillFamilies();
}

void TEditOptFontFrame::SaveOptions(TEditorOption& options) const {
  // Writes the stored name even when the tree shows a substitute, so opening and confirming the
  // dialog does not replace a missing face.
  options.FontName = fontName_;
  options.FontSize = FontSize();
  options.FontCharset = FontCharset();
}

int32_t TEditOptFontFrame::FontSize() const { return NumberOf(*CxNumEdit1); }

uint8_t TEditOptFontFrame::FontCharset() const { return fontCharset_; }

void TEditOptFontFrame::FillFamilies() {
  filling_ = true;
  // The first two arguments are 0 when their box is checked: with proportional off and TrueType
  // on, the call gets 1 and 0.
  families_ = ListFontFamilies(CheckBox1->isChecked() ? 0 : 1, CheckBox3->isChecked() ? 0 : 2, CheckBox2->isChecked());
  TreeView1->clear();
  for (const TFontFamilyEntry& family : families_) {
    auto* item = new QTreeWidgetItem(TreeView1);
    item->setText(0, QString::fromStdString(family.Name));
    item->setIcon(0, FontKindIcon(family.Kind));
  }
  // ShowCurrentName sets and clears the flag itself. The flag is a plain bool and does not nest,
  // so this fill has to be finished first.
  filling_ = false;
  ShowCurrentName();
}

// The pointer leads into families_ and holds only until the next FillFamilies.
const TFontFamilyEntry* TEditOptFontFrame::Family(const QString& name) const {
  for (const TFontFamilyEntry& family : families_)
    if (QString::fromStdString(family.Name).compare(name, Qt::CaseInsensitive) == 0) return &family;
  return nullptr;
}

QTreeWidgetItem* TEditOptFontFrame::NodeOf(const QString& name) const {
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* item = TreeView1->topLevelItem(i); item->text(0).compare(name, Qt::CaseInsensitive) == 0)
      return item;
  return nullptr;
}

void TEditOptFontFrame::ShowCurrentName() {
  filling_ = true;
  QString shown = QString::fromStdString(fontName_);
  QTreeWidgetItem* node = NodeOf(shown);
  // A face written on another system shows the family that stands in for it.
  if (!node) node = NodeOf(QString::fromStdString(SubstituteFaceName(fontName_)));
  TreeView1->setCurrentItem(node);
  if (node) TreeView1->scrollToItem(node);
  // The field shows the stored name, even when the tree marks the family that stands in for it.
  Edit2->setText(shown);
  if (const TFontFamilyEntry* family = node ? Family(node->text(0)) : nullptr) {
    FillSizes(*family);
    // The stored set stays until the user chooses one, also when the family lacks it.
    FillCharsets(*family, false);
  }
  filling_ = false;
}

bool TEditOptFontFrame::PickFamily(const QString& name) {
  QTreeWidgetItem* node = NodeOf(name);
  if (!node) return false;
  // Setting the current item again raises no signal, so the choice is made directly. This matters
  // when a substitute is already marked: picking it must still replace the stored name.
  if (TreeView1->currentItem() == node)
    FamilyChosen(node);
  else
    TreeView1->setCurrentItem(node);
  return true;
}

void TEditOptFontFrame::FamilyChosen(QTreeWidgetItem* item) {
  if (!item) return;
  const TFontFamilyEntry* family = Family(item->text(0));
  if (!family) return;
  // Takes the spelling of the list, so a name typed in another letter case is stored as the family
  // is listed.
  fontName_ = family->Name;
  // The refilled lists raise signals of their own; holding them back leaves one preview update at
  // the end.
  filling_ = true;
  Edit2->setText(QString::fromStdString(fontName_));
  FillSizes(*family);
  FillCharsets(*family, true);
  filling_ = false;
  Live([this] { ApplyPreviewFont(); });
}

void TEditOptFontFrame::FillSizes(const TFontFamilyEntry& family) {
  ListBox2->clear();
  const int32_t current = FontSize();
  for (const int32_t size : family.Sizes) {
    ListBox2->addItem(QString::number(size));
    // A size the family does not list stays in force with no row marked: 14 against 10, 12 and 16
    // selects nothing.
    if (size == current) ListBox2->setCurrentRow(ListBox2->count() - 1);
  }
}

// Selects the current set if the family has it, otherwise the first one. With fontCharset_ at 128
// and a family offering 0 and 204, entry 0 is selected, and only adopt turns fontCharset_ into 0.
// A family without sets gives -1 and leaves fontCharset_ alone. Callers must hold filling_, as
// clearing and adding change the box's index.
void TEditOptFontFrame::FillCharsets(const TFontFamilyEntry& family, bool adopt) {
  ComboBox1->clear();
  int selected = family.Charsets.empty() ? -1 : 0;
  for (const TFontCharsetEntry& charset : family.Charsets) {
    ComboBox1->addItem(QString::fromStdString(charset.Name), static_cast<int>(charset.Charset));
    if (charset.Charset == fontCharset_) selected = ComboBox1->count() - 1;
  }
  ComboBox1->setCurrentIndex(selected);
  if (adopt && selected >= 0) fontCharset_ = static_cast<uint8_t>(ComboBox1->itemData(selected, kCharsetRole).toInt());
}

void TEditOptFontFrame::ApplyPreviewFont() {
  // Starts from the preview's present font, so the fields not set here keep their values.
  TLogFont font = Preview().Window().Font();
  font.FaceName = fontName_;
  font.Height = LogFontHeightOfPoints(FontSize());
  font.CharSet = ComboBox1->currentIndex() < 0 ? kDefaultCharset : fontCharset_;
  Preview().Window().SetFont(font);
  // Comes after SetFont, so that whoever is told finds the new layout in place.
  LayoutChanged();
}

void TEditOptFontFrame::TypedName(const QString& text) {
  // The first family not less than the text comes into view.
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = TreeView1->topLevelItem(i);
    // With Arial, Courier New and Meiryo listed, typing "c" brings Courier New to the top. Nothing
    // is selected, and a text beyond the last name leaves the view where it is.
    if (item->text(0).compare(text, Qt::CaseInsensitive) >= 0) {
      TreeView1->scrollToItem(item, QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

void TEditOptFontFrame::RestoreName() { Edit2->setText(QString::fromStdString(fontName_)); }

bool TEditOptFontFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit2) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // An unknown name is put back to the current one; a known one is rewritten by
        // FamilyChosen.
        if (!PickFamily(Edit2->text())) RestoreName();
        // Enter chooses the family here; it does not confirm the dialog.
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Text typed but not confirmed with Enter is dropped here. The event still goes on to the
      // field, which needs it for its own focus handling.
      RestoreName();
    }
  }
  return TEditOptFrame::eventFilter(watched, event);
}

}  // namespace qm
