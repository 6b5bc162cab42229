/*
 * Builds the editor option dialog and carries its choices back to the global options. The
 * constructor makes the page tree, then the preview editor, then the frames, in that order,
 * because each frame takes the preview and is attached to a tree node found by its text. Choosing
 * a node brings its frame to the front, while callbacks from the preview and some frames let a
 * click or a changed layout reach other pages. The global options and colours stay untouched until
 * Confirm, which may ask first and then saves every frame and copies the preview's colours.
 */
#include "ide/optdlg/EditOptDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/dialogs/DialogParts.h"
#include "ide/optdlg/EditOptColorFrames.h"
#include "ide/optdlg/EditOptEditFrames.h"
#include "ide/optdlg/EditOptFontFrame.h"
#include "ide/optdlg/EditOptPreview.h"
#include "ide/optdlg/EditOptViewFrames.h"
#include "ide/windows/AppMessageBox.h"
#include "ui/ControlSlider.h"
#include "ui/DialogButtonRow.h"
#include "ui/ScaleSpy.h"

namespace qm {

namespace {

// Confirm takes only Yes as consent, and the text describes Yes as updating and closing, so
// wording and buttons must change together.
constexpr const char* kUndoClearQuestion =
    "設定を更新するとエディタのUndoバッファがクリアされて元に戻す操作ができなくなります。"
    "設定を更新しダイアログボックスを閉じる場合は[はい]ボタンをクリックしてください。"
    "設定を中断する場合は[いいえ]ボタンをクリックしてください。";

// The tree of pages: each node's text and its level.
struct TPageNode {
  // Also the key by which NodeOf finds the node, so it must be unique and match the text given to
  // AddFrame exactly.
  const char* text;
  // 0 is a top node. A level may exceed the one before it by one at most, since BuildTree keeps
  // only the path to the previous node.
  int level;
};
constexpr TPageNode kPageNodes[] = {
    {"Edit", 0},  {"Cursor", 1}, {"Indent", 1},    {"Scroll", 0}, {"View", 0},  {"Color", 1},  {"Mark", 2},
    {"Syntax", 2}, {"Font", 1},  {"Emulation", 2}, {"Margin", 1}, {"Style", 1}, {"Window", 0},
};

// Falls back to default options while no global object exists. The static object keeps the
// returned reference valid after the call.
const TEditorOption& Options() {
  static const TEditorOption defaults;
  return EditorOption ? *EditorOption : defaults;
}

const TColorOption& Colors() {
  static const TColorOption defaults;
  return ColorOption ? *ColorOption : defaults;
}

}  // namespace

TEditOptDialog::TEditOptDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("EditOptDialog");
  SetCaption(dialogs::Text("エディタオプション"));
  SetHelpContext(kHelpContext);

  TreeView1 = dialogs::Named(new QTreeWidget(this), "TreeView1");
  TreeView1->setHeaderHidden(true);
  // The nodes must exist before the first AddFrame, which stores each frame in its node.
  BuildTree();
  ControlSlider1 = dialogs::Named(new TControlSlider(this), "ControlSlider1");
  // Forms here are never rescaled: the spy stays at 1/1, and the frames with it.
  ScaleSpy1 = TScaleSpy::CreateOnParent(this);
  preview_ = std::make_unique<TEditOptPreview>(this, Options(), Colors());
  MOXWindowEx1 = &preview_->Window();
  const TLogFont& font = MOXWindowEx1->Font();
  // FontChanged later compares the preview with these values. They are read from the preview
  // itself and before any page can alter it, so an untouched dialog compares equal.
  loadedFont_ = font;
  loadedBackSlash_ = MOXWindowEx1->BackSlash();
  loadedFixedPitch_ = MOXWindowEx1->FixedEmulation();
  loadedRoundStyle_ = MOXWindowEx1->RoundStyle();
  loadedBasePitch_ = MOXWindowEx1->BasePitch();

  TEditOptPreview& p = *preview_;
  // The order of these calls differs from the tree's, as with Syntax before Color. That does no
  // harm, because a page is found through its node and not by its index.
  AddFrame(GeneralFrame = new TEditOptGeneralFrame(p), "Edit");
  AddFrame(CursorFrame = new TEditOptCursorFrame(p), "Cursor");
  AddFrame(IndentFrame = new TEditOptIndentFrame(p), "Indent");
  AddFrame(ScrollFrame = new TEditOptScrollFrame(p), "Scroll");
  AddFrame(ViewFrame = new TEditOptViewFrame(p), "View");
  AddFrame(SyntaxFrame = new TEditOptColorFrame(p), "Syntax");
  AddFrame(ColorFrame = new TEditOptDefColorFrame(p), "Color");
  AddFrame(FontFrame = new TEditOptFontFrame(p), "Font");
  AddFrame(MarginFrame = new TEditOptMarginFrame(p), "Margin");
  AddFrame(MarkFrame = new TEditOptMarkFrame(p), "Mark");
  AddFrame(EmuFrame = new TEditOptEmuFrame(p), "Emulation");
  AddFrame(StyleFrame = new TEditOptStyleFrame(p), "Style");
  AddFrame(WindowFrame = new TEditOptWindowFrame(p), "Window");
  // A new font or emulation moves the tokens: the syntax page's colours follow the new layout.
  FontFrame->OnLayoutChanged = [this] { SyntaxFrame->PreviewLayoutChanged(); };
  EmuFrame->OnLayoutChanged = [this] { SyntaxFrame->PreviewLayoutChanged(); };
  // The default colours change what the other colour pages resolve "default" to.
  ColorFrame->OnColorsChanged = [this] { MarkFrame->ShowSelected(); };
  p.OnClick = [this](const TPreviewClick& click) { PreviewClicked(click); };

  Button1 = dialogs::Named(new QPushButton(dialogs::Text("OK"), this), "Button1");
  Button2 = dialogs::Named(new QPushButton(dialogs::Text("キャンセル"), this), "Button2");
  Button3 = dialogs::Named(new QPushButton(dialogs::Text("ヘルプ(&H)"), this), "Button3");

  auto* left = new QSplitter(Qt::Vertical, this);
  auto* top = new QWidget(left);
  auto* topRow = new QHBoxLayout(top);
  topRow->setContentsMargins(0, 0, 0, 0);
  topRow->addWidget(TreeView1, 1);
  topRow->addWidget(ControlSlider1, 3);
  left->addWidget(top);
  left->addWidget(MOXWindowEx1);
  left->setStretchFactor(0, 3);
  left->setStretchFactor(1, 2);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(8, 8, 8, 8);
  whole->addWidget(left, 1);
  whole->addLayout(DialogButtonRow({Button1, Button2, Button3}));
  SetDefaultButton(Button1);
  SetCancelButton(Button2);
  setTabOrder(TreeView1, ControlSlider1);

  // The item is null when the tree loses its current node, and a node without a frame leaves the
  // shown page as it is.
  QObject::connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    if (!item) return;
    if (auto* frame = item->data(0, Qt::UserRole).value<QWidget*>()) ControlSlider1->SetActivePage(frame);
  });
  // When Confirm returns false no modal result is set, so the dialog stays open with all its
  // edits.
  QObject::connect(Button1, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      if (Confirm()) SetModalResult(TModalResult::mrOk);
    });
  });
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { ShowHelp(); });
  // Comes after the connection above, so that selecting the node also brings its page to the
  // front.
  SelectPage("Edit");
  // The keyboard starts on the page list.
  TreeView1->setFocus();

  // Two thirds of the screen each way.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize area = screen->availableGeometry().size();
    // Multiplying first keeps the integer division from losing much: an area of 1920 by 1040 gives
    // 1280 by 693.
    resize(area.width() * 2 / 3, area.height() * 2 / 3);
  }
}

TEditOptDialog::~TEditOptDialog() {
  // The frames reach the preview in their handlers: they go first.
  for (TEditOptFrame* frame : frames_) delete frame;
  frames_.clear();
  MOXWindowEx1 = nullptr;
  preview_.reset();
}

void TEditOptDialog::BuildTree() {
  std::vector<QTreeWidgetItem*> parents;
  for (const TPageNode& node : kPageNodes) {
    // Cuts the path back to the ancestors of this node. After View, Color and Mark the path holds
    // three nodes; Syntax at level 2 drops Mark and goes under Color, then Font at level 1 also
    // drops Color and goes under View.
    parents.resize(static_cast<size_t>(node.level));
    auto* item = parents.empty() ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(parents.back());
    item->setText(0, QString::fromLatin1(node.text));
    parents.push_back(item);
  }
  TreeView1->expandAll();
}

// Searches all levels and gives null when no node has this text.
QTreeWidgetItem* TEditOptDialog::NodeOf(const QString& text) const {
  const QList<QTreeWidgetItem*> found = TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// Loads the frame before it joins the stack, and records it in frames_, which both Confirm and the
// destructor walk.
void TEditOptDialog::AddFrame(TEditOptFrame* frame, const char* nodeText) {
  frame->setObjectName(QString::fromLatin1(nodeText) + "Frame");
  frame->Load(Options());
  ControlSlider1->AddPage(frame);
  frames_.push_back(frame);
  if (QTreeWidgetItem* node = NodeOf(QString::fromLatin1(nodeText)))
    node->setData(0, Qt::UserRole, QVariant::fromValue<QWidget*>(frame));
}

void TEditOptDialog::SelectPage(const QString& nodeText) {
  // An unknown text leaves the current page alone.
  if (QTreeWidgetItem* node = NodeOf(nodeText)) TreeView1->setCurrentItem(node);
}

QString TEditOptDialog::CurrentPage() const {
  const QTreeWidgetItem* item = TreeView1->currentItem();
  return item ? item->text(0) : QString();
}

// The Syntax page is asked first, and the Mark page sees only the clicks it declined. A click
// neither takes changes no page.
void TEditOptDialog::PreviewClicked(const TPreviewClick& click) {
  if (SyntaxFrame->TakeClick(click)) {
    SelectPage("Syntax");
    return;
  }
  if (MarkFrame->TakeClick(click)) SelectPage("Mark");
}

bool TEditOptDialog::FontChanged() {
  const TMOXWindowEx& w = preview_->Window();
  const TLogFont& font = w.Font();
  // Letter case is ignored, so a face name that differs only in case does not count as a new font.
  if (QString::fromStdString(font.FaceName).compare(QString::fromStdString(loadedFont_.FaceName), Qt::CaseInsensitive) != 0)
    return true;
  if (font.Height != loadedFont_.Height || font.CharSet != loadedFont_.CharSet) return true;
  if (w.BackSlash() != loadedBackSlash_ || w.FixedEmulation() != loadedFixedPitch_) return true;
  // The rounding style and base pitch count only while fixed emulation is on; with it off, a
  // change to them raises no question.
  return w.FixedEmulation() && (w.RoundStyle() != loadedRoundStyle_ || w.BasePitch() != loadedBasePitch_);
}

// The question comes before any write, so refusing leaves options and colours as they were. It
// appears only when some page is modified and the font differs as well.
bool TEditOptDialog::Confirm() {
  if (pageModified_ && FontChanged() && AppMessageBox(kUndoClearQuestion, MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return false;
  if (EditorOption)
    for (const TEditOptFrame* frame : frames_) frame->Save(*EditorOption);
  // The colour pages edit the preview's copy, so the colours come from there and not from the
  // frames.
  if (ColorOption) ColorOption->Assign(preview_->Colors());
  return true;
}

}  // namespace qm
