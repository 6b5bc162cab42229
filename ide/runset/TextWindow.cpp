/*
 * Keeps a memo and the run settings' input text in step. Typing marks the open project as modified
 * at once, but the text moves to RunOptionText only in StoreText, which runs on closing, on
 * destruction and when a save asks for pending edits. The document's modified flag tells whether
 * there is anything to move. In the other direction, a notice from RunOptionText refills the memo,
 * and the filling_ and storing_ flags keep the two directions from setting each other off. The
 * global TextWindow points to the window in use and is cleared on closing.
 */
#include "ide/runset/TextWindow.h"

#include <algorithm>
#include <exception>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "ide/GlobalObjects.h"
#include "ide/project/ProjectWindow.h"
#include "ide/runset/InputTextFile.h"
#include "ide/runset/SettingWindowPlacement.h"
#include "ide/windows/AppMessageBox.h"
#include "platform/rtl/Exception.h"
#include "resources/RunSettingTexts.h"
#include "ui/CoolDialog.h"
#include "ui/MDIFrame.h"
#include "ui/StationForm.h"
#include "ui/WindowLifeMessages.h"

namespace qm {

TTextWindow* TextWindow = nullptr;

namespace {

std::string DirectoryOf(const std::string& fileName) {
  return std::filesystem::path(fileName).parent_path().string();
}

// The memo's lines, each ended by "\n".
std::string MemoLines(const QPlainTextEdit& memo) {
  std::string text = memo.toPlainText().toStdString();
  // "a" becomes "a\n", "a\n" stays as it is, and an empty memo gives an empty file rather than one
  // blank line.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

}  // namespace

TTextWindow::TTextWindow(TComponent* owner, QWidget* parent)
    : TBaseMDIChildForm(owner, parent),
      memo1_(new QPlainTextEdit(this)),
      coolOpenDialog1_(new TCoolOpenDialog(this)),
      coolSaveDialog1_(new TCoolSaveDialog(this)) {
  setObjectName("TextWindow");
  SetCaption(QString::fromUtf8(kTextInputTextCaption));
  memo1_->setObjectName("Memo1");
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo1_);
  coolOpenDialog1_->SetTitle(kTextInputTextOpenTitle);
  coolOpenDialog1_->SetFilter(kTextInputTextFilter);
  coolSaveDialog1_->SetTitle(kTextInputTextSaveTitle);
  coolSaveDialog1_->SetFilter(kTextInputTextFilter);

  FillMemo(RunOptionText ? RunOptionText->Text() : std::string());
  QObject::connect(memo1_, &QPlainTextEdit::textChanged, this, [this] { MemoChanged(); });
  // The desktop makes the window before it loads the text.
  listenedText_ = RunOptionText.get();
  if (listenedText_) listenedText_->AddNotifyEvent(TNotifyEvent::Of<&TTextWindow::StoredTextChanged>(this));
  resize(320, 240);
  // A window made while another is registered does not take its place.
  if (!TextWindow) TextWindow = this;
}

TTextWindow::~TTextWindow() {
  try {
    // After a normal close the modified flag is already clear and this does nothing; it serves a
    // window deleted without DoClose.
    StoreText();
  } catch (const std::exception&) {
    // A listener that failed must not stop the window from going.
  }
  // A store made again since never heard of the window.
  if (listenedText_ && listenedText_ == RunOptionText.get())
    listenedText_->RemoveNotifyEvent(TNotifyEvent::Of<&TTextWindow::StoredTextChanged>(this));
  if (TextWindow == this) TextWindow = nullptr;
}

TTextWindow* TTextWindow::Make(TComponent* owner) {
  auto* window = new TTextWindow(owner);
  window->AfterConstruction();
  // Without the child-window store this stays a null rectangle, which OpenInMDIArea does not read
  // in that case.
  QRect stored;
  if (ChildWindowOption)
    stored = QRect(ChildWindowOption->TextWindowLeft, ChildWindowOption->TextWindowTop,
                   ChildWindowOption->TextWindowWidth, ChildWindowOption->TextWindowHeight);
  OpenInMDIArea(window, stored, QSize(320, 240));
  return window;
}

void TTextWindow::MemoChanged() {
  if (filling_) return;
  MarkOpenProjectModified();
}

void TTextWindow::FillMemo(const std::string& text) {
  filling_ = true;
  // Equal text is left alone, because setting it again would lose the cursor position and the undo
  // history.
  if (memo1_->toPlainText().toStdString() != text) memo1_->setPlainText(QString::fromStdString(text));
  // Memo and run settings now agree, so StoreText has nothing to write until the next edit.
  memo1_->document()->setModified(false);
  filling_ = false;
}

void TTextWindow::StoredTextChanged(TObject*) {
  // The notice set off by the window's own StoreText is ignored, as the memo already holds that
  // text.
  if (!storing_ && listenedText_) FillMemo(listenedText_->Text());
}

void TTextWindow::StoreText() {
  if (!memo1_->document()->isModified()) return;
  memo1_->document()->setModified(false);
  // The rollback resets the flag even when a listener throws out of SetText; a flag left set would
  // make the window deaf to later changes.
  const QScopedValueRollback<bool> storing(storing_, true);
  if (RunOptionText) RunOptionText->SetText(memo1_->toPlainText().toStdString());
}

bool TTextWindow::LoadFile(const std::filesystem::path& path) {
  std::string text;
  std::string error;
  const std::string name = path.string();
  switch (ReadInputTextFile(path, text, error)) {
    case TInputTextRead::Read:
      break;
    case TInputTextRead::TooLarge:
      AppMessageBox(Format(kTextInputTextTooLarge, name.c_str()), MB_ICONWARNING);
      return false;
    case TInputTextRead::NotText:
      AppMessageBox(Format(kTextInputTextNotText, name.c_str()), MB_ICONWARNING);
      return false;
    case TInputTextRead::Failed:
      AppMessageBox(Format(kTextInputTextReadFailed, name.c_str(), error.c_str()), MB_ICONWARNING);
      return false;
  }
  // A loaded text is the user's change of the input text.
  memo1_->setPlainText(QString::fromStdString(text));
  // Text set by code leaves the document unmodified, and StoreText would then skip the loaded
  // text. The project is marked as modified by the textChanged signal, since filling_ is not set
  // here.
  memo1_->document()->setModified(true);
  return true;
}

bool TTextWindow::SaveFile(const std::filesystem::path& path) {
  try {
    // Saving to a file leaves the modified flag alone, so the text still goes to the run settings
    // later.
    SaveInputTextFile(path, MemoLines(*memo1_));
    return true;
  } catch (const std::exception& error) {
    AppMessageBox(Format(kTextInputTextSaveFailed, path.string().c_str(), error.what()), MB_ICONWARNING);
    return false;
  }
}

void TTextWindow::Open() {
  coolOpenDialog1_->SetInitialDir(IDEConfig ? IDEConfig->LastDirectory : std::string());
  coolOpenDialog1_->SetFileName({});
  if (!coolOpenDialog1_->Execute() || coolOpenDialog1_->FileName().empty()) return;
  const std::string fileName = coolOpenDialog1_->FileName();
  // The directory is remembered before loading, so it is kept even when the file is refused.
  if (IDEConfig) IDEConfig->LastDirectory = DirectoryOf(fileName);
  LoadFile(fileName);
}

void TTextWindow::SaveAs() {
  coolSaveDialog1_->SetInitialDir(IDEConfig ? IDEConfig->LastDirectory : std::string());
  coolSaveDialog1_->SetFileName({});
  if (!coolSaveDialog1_->Execute() || coolSaveDialog1_->FileName().empty()) return;
  SaveFile(coolSaveDialog1_->FileName());
}

void TTextWindow::StoreBounds() const {
  if (!ChildWindowOption) return;
  // Inside the MDI area the host's geometry is the one to keep: OpenInMDIArea applies the stored
  // place to the host, while the window's own position is relative to it.
  const QWidget* placed = MDIHostOf(*this) ? static_cast<const QWidget*>(MDIHostOf(*this)) : this;
  // A maximised or minimised window keeps the place it had before.
  if (placed->isMaximized() || placed->isMinimized()) return;
  const QRect bounds = placed->geometry();
  ChildWindowOption->TextWindowLeft = bounds.left();
  ChildWindowOption->TextWindowTop = bounds.top();
  ChildWindowOption->TextWindowWidth = bounds.width();
  ChildWindowOption->TextWindowHeight = bounds.height();
}

void TTextWindow::BringUp() {
  // In the MDI area the host is what gets minimised and activated; a window standing alone is
  // restored and raised itself.
  if (QMdiSubWindow* host = MDIHostOf(*this)) {
    if (host->isMinimized()) host->showNormal();
    if (QMdiArea* area = host->mdiArea()) area->setActiveSubWindow(host);
  } else {
    if (isMinimized()) showNormal();
    raise();
  }
  memo1_->setFocus();
}

void TTextWindow::DoClose(TCloseAction& action) {
  TBaseMDIChildForm::DoClose(action);
  // Text and place are stored while the memo and the MDI host still exist. FreeWithMDIHost comes
  // after the base class, so its Free is the final action.
  StoreText();
  StoreBounds();
  FreeWithMDIHost(*this, action);
  // The object may live on until its deferred deletion. Clearing the pointer now lets
  // ShowTextWindow make a new window meanwhile.
  if (TextWindow == this) TextWindow = nullptr;
}

void ShowTextWindow(TComponent* owner) {
  if (!TextWindow) TTextWindow::Make(owner);
  if (TextWindow) TextWindow->BringUp();
}

void PlugTextWindow(TComponent* owner) {
  if (ChildWindowOption) {
    ChildWindowOption->TextWindow.Exists = [] { return TextWindow != nullptr; };
    // The owner may go before the store does.
    const QPointer<QObject> alive(dynamic_cast<QObject*>(owner));
    // The guard turns null when the owner is destroyed, and creation then does nothing. An owner
    // that is null or no QObject gives a null guard from the start.
    ChildWindowOption->TextWindow.Create = [owner, alive] {
      if (alive) TTextWindow::Make(owner);
    };
  }
  // The writer looks the window up through the global at each call, so one registration also
  // serves windows opened later.
  SetPendingEditWriter(TPendingEditSlot::InputText, [] {
    if (!TextWindow) return;
    TextWindow->StoreText();
    TextWindow->StoreBounds();
  });
}

}  // namespace qm
