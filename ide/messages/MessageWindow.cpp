/*
 * Keeps the tree's rows and records_ in step, one record per row at the same index, so that a
 * selected row leads straight to its file, line and mark. AddMessage parses a printed line into a
 * record, and JumpToMessage uses that record to open the page and show the line. Menu actions, a
 * double click and the key filter lead to the same few methods, with update handlers enabling the
 * actions from the current rows and selection. Without pages from SetPages, messages are still
 * listed but get no marks.
 */
#include "ide/messages/MessageWindow.h"

#include <fstream>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ide/GlobalObjects.h"
#include "ide/ToolListLook.h"
#include "ide/actions/ActionCreation.h"
#include "ide/actions/MenuFile.h"
#include "ide/messages/MessageItemDelegate.h"
#include "ide/messages/MessageText.h"
#include "ide/windows/AppMessageBox.h"
#include "perl/check/PerlMessage.h"
#include "platform/gui/Color.h"
#include "platform/gui/KeyCodes.h"
#include "platform/gui/PopupMenu.h"
#include "ui/LtAction.h"

namespace qm {

namespace {

constexpr char kCategory[] = "Message";
constexpr char kMissingLine[] = "\"%s\"の%d行目が見つかりません。";
constexpr char kSaveFilter[] = "テキストファイル (*.txt);;全てのファイル (*)";

// Measures the text with a null buffer, then formats it into a string of that size, so a long file
// name is not cut. A failed measurement leaves the text empty.
std::string MissingLineText(const std::string& fileName, int32_t line) {
  const int size = std::snprintf(nullptr, 0, kMissingLine, fileName.c_str(), line);
  std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
  // A string has a place for its terminator past size(), and snprintf counts the terminator in its
  // limit, hence the one more.
  std::snprintf(text.data(), text.size() + 1, kMissingLine, fileName.c_str(), line);
  return text;
}

}  // namespace

TMessageWindow::TMessageWindow(TComponent* owner)
    : TBaseToolWindow(owner), list_(new QTreeWidget(this)), actions_(new TActionList(this)), popupMenu_(new TPopupMenu(this)) {
  list_->setObjectName("TreeView1");
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setItemDelegate(new TMessageItemDelegate(list_));
  // Key presses go to the list, not to the window around it, so eventFilter has to watch the list
  // to see them.
  list_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  QObject::connect(list_, &QTreeWidget::itemDoubleClicked, list_, [this] { JumpToMessage(); });
  QObject::connect(list_, &QWidget::customContextMenuRequested, list_, [this](const QPoint& at) {
    // The position comes in the viewport's coordinates and must be turned into screen coordinates
    // for the popup.
    const QPoint global = list_->viewport()->mapToGlobal(at);
    popupMenu_->Popup(global.x(), global.y());
  });

  ShowInformation = [](const std::string& text) { AppMessageBox(text, MB_OK | MB_ICONINFORMATION); };
  ShowError = [](const std::string& text) { AppMessageBox(text, MB_OK | MB_ICONERROR); };
  AskSaveFileName = [this](const QString& folder) {
    const QString name = QFileDialog::getSaveFileName(this, QString(), folder, QString::fromUtf8(kSaveFilter));
    return std::filesystem::path(name.toStdString());
  };
  // Until SetWorkDir is called, relative names in messages are taken from the process's current
  // folder.
  workDir_ = std::filesystem::current_path().string();

  // The commands come before the menu file, since the loader is handed actions_ and needs it
  // filled.
  CreateCommands();
  const std::array<TActionList*, 1> lists{actions_};
  LoadMenuFileEx(popupMenu_->Items(), "Message.mcf", std::span<TActionList* const>(lists));
}

TMessageWindow::~TMessageWindow() {
  // The marks leave their pages before the window goes.
  records_.clear();
}

// The current action list is shared state: it is switched to actions_ while the commands are
// created and put back at the end, so that actions created later elsewhere do not land in this
// window's list.
void TMessageWindow::CreateCommands() {
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  CreateEventAction("Message_Jmp", "ソース表示(&V)", "選択されたメッセージの位置にジャンプします", kCategory,
                    E::Of<&TMessageWindow::JmpExecute>(this), E::Of<&TMessageWindow::JmpUpdate>(this));
  TLtAction* copy = CreateEventAction("Message_Copy", "コピー(&C)", "選択されたメッセージをクリップボードにコピーします",
                                      kCategory, E::Of<&TMessageWindow::CopyExecute>(this),
                                      E::Of<&TMessageWindow::CopyUpdate>(this));
  copy->SetShortCut(static_cast<TShortCut>(scCtrl | 'C'));
  CreateEventAction("Message_CopyAll", "すべてコピー(&A)", "すべてのメッセージをクリップボードにコピーします", kCategory,
                    E::Of<&TMessageWindow::CopyAllExecute>(this), E::Of<&TMessageWindow::NotEmptyUpdate>(this));
  CreateToolWindowToggles(*this, kCategory);
  CreateEventAction("Message_ClearCheckMsg", "構文チェックのメッセージ消去(&0)",
                    "表示されている構文チェックのメッセージを消去します", kCategory,
                    E::Of<&TMessageWindow::ClearCheckExecute>(this), E::Of<&TMessageWindow::ClearCheckUpdate>(this));
  CreateEventAction("Message_ClearError", "エラー出力のメッセージ消去(&E)",
                    "表示されているエラー出力のメッセージを消去します", kCategory,
                    E::Of<&TMessageWindow::ClearErrorExecute>(this), E::Of<&TMessageWindow::ClearErrorUpdate>(this));
  CreateEventAction("Message_Save", "メッセージの保存(&S)", "表示されているメッセージを名前をつけてファイルに保存します",
                    kCategory, E::Of<&TMessageWindow::SaveExecute>(this), E::Of<&TMessageWindow::NotEmptyUpdate>(this));
  SetCurrentActionList(previous);
}

void TMessageWindow::AddMessage(const std::string& text, int32_t kind, TCharCode code) {
  auto record = std::make_unique<TRecord>();
  record->kind = kind;
  std::string fileName;
  int32_t line = 0;
  if (ParsePerlMessage(text, workDir_, fileName, line) && line > 0) {
    record->fileName = fileName;
    record->line = line;
    // With the page already open the mark is made now, so that it follows edits made before the
    // first jump. Otherwise JumpToMessage makes it. A line past the end, such as 12 in a document
    // of 10 lines, gets no mark.
    if (pages_ && pages_->IsOpen(fileName) && line <= pages_->LineCount(fileName)) {
      record->mark = pages_->MarkLine(fileName, line);
    }
  }
  // Built with the list as parent, the item becomes the last row, and its record goes to the end
  // of records_ too, which gives both the same index.
  auto* item = new QTreeWidgetItem(list_);
  item->setText(0, MessageLineText(text, code));
  records_.push_back(std::move(record));
  list_->scrollToItem(item);
}

QString TMessageWindow::Text(int32_t index) const { return list_->topLevelItem(index)->text(0); }

// The index must be in range. takeTopLevelItem gives up ownership of the item, so it is deleted
// here, and the record at the same index goes with it to keep rows and records paired.
void TMessageWindow::RemoveAt(int32_t index) {
  delete list_->takeTopLevelItem(index);
  records_.erase(records_.begin() + index);
}

void TMessageWindow::Clear() {
  list_->clear();
  records_.clear();
}

void TMessageWindow::ClearKind(int32_t kind) {
  list_->setUpdatesEnabled(false);
  // Runs from the last row to the first because a removal moves the later rows up: taking out row
  // 2 leaves rows 0 and 1, still to be visited, where they were.
  for (int32_t index = Count() - 1; index >= 0; --index) {
    if (records_[static_cast<size_t>(index)]->kind == kind) RemoveAt(index);
  }
  list_->setUpdatesEnabled(true);
}

void TMessageWindow::SetListFont(const QFont& font) { ApplyToolListLook(*list_, font); }

int32_t TMessageWindow::Selected() const {
  QTreeWidgetItem* item = list_->currentItem();
  // The current item can be unselected, for example after a Ctrl click on it, so being current is
  // not enough.
  return item && item->isSelected() ? list_->indexOfTopLevelItem(item) : -1;
}

void TMessageWindow::Select(int32_t index) {
  // An index out of range, such as -1, leaves no current item, and Selected then gives -1.
  if (index < 0 || index >= Count()) {
    list_->setCurrentItem(nullptr);
    return;
  }
  list_->setCurrentItem(list_->topLevelItem(index));
}

bool TMessageWindow::SelectedHasFile() const {
  const int32_t index = Selected();
  return index >= 0 && !records_[static_cast<size_t>(index)]->fileName.empty();
}

void TMessageWindow::JumpToMessage() {
  if (!SelectedHasFile() || !pages_) return;
  TRecord& record = *records_[static_cast<size_t>(Selected())];
  if (!pages_->IsOpen(record.fileName) && !pages_->Open(record.fileName)) return;
  // A page opened again since the mark was made has a new document: the old mark is gone.
  if (record.mark && record.mark->Line() <= 0) record.mark.reset();
  if (!record.mark) {
    // Only a new mark needs the printed line to exist in the document. A mark that is still alive
    // has moved with the edits, so its message skips this test even if the document has become
    // shorter than the printed line number.
    if (record.line > pages_->LineCount(record.fileName)) {
      ShowInformation(MissingLineText(record.fileName, record.line));
      return;
    }
    record.mark = pages_->MarkLine(record.fileName, record.line);
  }
  const int32_t line = record.mark ? record.mark->Line() : record.line;
  pages_->ShowLine(record.fileName, line > 0 ? line : record.line);
}

QString TMessageWindow::AllText() const {
  QString text;
  for (int32_t index = 0; index < Count(); ++index) text += Text(index) + u'\n';
  return text;
}

bool TMessageWindow::SaveTo(const std::filesystem::path& fileName, std::string& error) const {
  const QByteArray bytes = AllText().toUtf8();
  // Binary mode keeps each LF as it is on Windows too, and an existing file is replaced.
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (file) file.write(bytes.constData(), bytes.size());
  // Closing writes out what is still buffered, so it must come before the last test. The stream
  // keeps its failed state, which lets that one test cover opening, writing and closing.
  if (file) file.close();
  if (!file) {
    error = "\"" + fileName.string() + "\"に書き込めません。";
    return false;
  }
  return true;
}

bool TMessageWindow::HasKind(int32_t kind) const {
  for (const auto& record : records_) {
    if (record->kind == kind) return true;
  }
  return false;
}

bool TMessageWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto& key = static_cast<QKeyEvent&>(*event);
    const bool shifted = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Return, the keypad's Enter and Space jump only without Shift, Ctrl or Alt. The key is then
    // used up, even when the message has no file.
    if (!shifted && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space)) {
      JumpToMessage();
      return true;
    }
    // The list has no search by typing.
    if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !key.text().isEmpty() && key.text()[0].isPrint()) {
      // Swallows printable keys, Shift with a letter included, before the list can search with
      // them. Arrow keys carry no printable text and go on to the list, as do Ctrl and Alt
      // combinations.
      return true;
    }
  }
  return TBaseToolWindow::eventFilter(watched, event);
}

void TMessageWindow::JmpExecute(TObject*) { JumpToMessage(); }
void TMessageWindow::JmpUpdate(TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(SelectedHasFile()); }
void TMessageWindow::CopyExecute(TObject*) {
  if (Selected() >= 0) QApplication::clipboard()->setText(Text(Selected()));
}
void TMessageWindow::CopyUpdate(TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(Selected() >= 0); }
void TMessageWindow::CopyAllExecute(TObject*) {
  if (Count() > 0) QApplication::clipboard()->setText(AllText());
}
// Serves both copying all messages and saving them.
void TMessageWindow::NotEmptyUpdate(TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(Count() > 0); }
void TMessageWindow::ClearCheckExecute(TObject*) { ClearKind(mkCheck); }
void TMessageWindow::ClearCheckUpdate(TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(HasKind(mkCheck)); }
void TMessageWindow::ClearErrorExecute(TObject*) { ClearKind(mkErrorOutput); }
void TMessageWindow::ClearErrorUpdate(TObject* sender) {
  static_cast<TAction*>(sender)->SetEnabled(HasKind(mkErrorOutput));
}

void TMessageWindow::SaveExecute(TObject*) {
  if (Count() == 0) return;
  // The configured folder is only the first suggestion; later saves start from the folder chosen
  // last.
  if (saveFolder_.isEmpty() && IDEConfig) saveFolder_ = QString::fromStdString(IDEConfig->LastDirectory);
  const std::filesystem::path fileName = AskSaveFileName(saveFolder_);
  if (fileName.empty()) return;
  // The folder is remembered before the file is written, so it stays the next suggestion even if
  // writing fails.
  saveFolder_ = QString::fromStdString(fileName.parent_path().string());
  if (IDEConfig) IDEConfig->LastDirectory = fileName.parent_path().string();
  std::string error;
  if (!SaveTo(fileName, error)) ShowError(error);
}

}  // namespace qm
