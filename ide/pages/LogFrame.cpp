// The output page: keeping the received bytes, decoding them onto the end of the document, and
// placing the page into the output window.
#include "ide/pages/LogFrame.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include "editor/document/MOXDocument.h"
#include "editor/document/StreamProcs.h"
#include "editor/document/UnitsReader.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageShell.h"
#include "resources/LogPageTexts.h"

namespace qm {

namespace {

QPointer<TLogFrame>& CurrentPage() {
  static QPointer<TLogFrame> page;
  return page;
}

QPointer<TEditorWindow>& OutputWindowSlot() {
  static QPointer<TEditorWindow> window;
  return window;
}

// Output in code 0 is shown, kept and saved as Shift_JIS.
TCharCode OutputCode(TCharCode code) { return code == TCharCode::ccUnknown ? TCharCode::ccSJIS : code; }

}  // namespace

TLogFrame* CurrentLogFrame() { return CurrentPage(); }
void SetCurrentLogFrame(TLogFrame* page) { CurrentPage() = page; }
TEditorWindow* OutputWindow() { return OutputWindowSlot(); }

TLogFrame::TLogFrame(QWidget* parent) : TBaseEditorFrame(parent) {
  reader_.SetSource(&ReadFromStream, &buffer_);
  reader_.OnText = [this](const char16_t* text, int32_t byteCount) { InsertAtEnd(text, byteCount); };
  const TCharCode code = OutputCode(RunOption ? RunOption->OutCharCode() : TCharCode::ccSJIS);
  reader_.SetCode(code);
  MOXDocManager1().SetCharCode(code);
  SetSaveCharCode(code);
  reader_.Reset();
  MOXWindowEx1().Config().Kernel().Options.WriteProtect = true;
  // Never counted as changed: saving every page passes it by instead of asking for its name.
  MOXDocManager1().SetLogMode(true);

  // Saved, the page keeps its text but takes no more output.
  baseSuccessSave_ = MOXDocManager1().OnSuccessSave;
  MOXDocManager1().OnSuccessSave = TNotifyEvent::Of<&TLogFrame::SuccessSaved>(this);
}

TLogFrame::~TLogFrame() {
  if (CurrentPage() == this) CurrentPage() = nullptr;
}

void TLogFrame::Attached(const std::string& name) {
  MOXDocManager1().SetNewDocTitle(name);
  TPageShell* shell = PageShell();
  if (Window() || !shell) return;
  QPointer<TEditorWindow>& output = OutputWindowSlot();
  TEditorWindow* window = nullptr;
  if (EnvironmentOption && EnvironmentOption->NewOutputWindow) {
    window = output = shell->NewEditorWindow();
  } else if (EnvironmentOption && EnvironmentOption->SplitOutputWindow) {
    if (!output) output = shell->NewEditorWindow();
    window = output;
  } else {
    window = shell->TargetEditorWindow();
  }
  if (window) window->AddPage(this);
}

void TLogFrame::UpdateCaption() {
  if (!Window() || Window()->CurrentPage() != this) return;
  std::string caption = MOXDocManager1().GetTitle();
  if (receiving_) caption += std::string(" ") + kReceivingMark;
  Window()->SetCaption(QString::fromStdString(caption));
}

void TLogFrame::SetReceiving(bool value) {
  if (value == receiving_) return;
  receiving_ = value;
  if (!value) {
    // The run is over: a character its output cut off is shown as what it is, not lost.
    std::lock_guard<std::mutex> guard(lock_);
    reader_.Flush();
  }
  UpdateCaption();
}

void TLogFrame::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  buffer_.SetSize(0);
  reader_.Reset();
  MOXWindowEx1().Doc().Clear();
  MOXWindowEx1().Doc().ClearModified();
}

void TLogFrame::Append(const void* data, int64_t count) {
  if (data == nullptr || count <= 0) return;
  if (QThread::currentThread() != thread()) {
    // The document belongs to the page's thread; a reader thread hands the bytes over.
    QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(count));
    QMetaObject::invokeMethod(
        this, [this, bytes] { AppendHere(bytes.constData(), bytes.size()); }, Qt::QueuedConnection);
    return;
  }
  AppendHere(static_cast<const char*>(data), count);
}

void TLogFrame::AppendHere(const char* data, int64_t count) {
  std::lock_guard<std::mutex> guard(lock_);
  buffer_.Seek(0, TSeekOrigin::End);
  buffer_.WriteBuffer(data, count);
  // The bytes are at hand: reading them back from the buffer, which a long output keeps in a
  // file, would cost a seek and a read for every piece.
  reader_.Feed(data, count);
}

void TLogFrame::SetOutputCharCode(TCharCode code) {
  code = OutputCode(code);
  if (code == MOXDocManager1().CharCode()) return;
  {
    std::lock_guard<std::mutex> guard(lock_);
    MOXDocManager1().SetCharCode(code);
    reader_.SetCode(code);
    reader_.Reset();
    MOXWindowEx1().Doc().Clear();
    buffer_.Seek(0, TSeekOrigin::Beginning);
    reader_.Read(buffer_.GetSize());
    // A finished output has nothing more to come for a character left open at its end; with
    // nothing received yet, whether a mark leads is left to the first output.
    if (!receiving_ && buffer_.GetSize() > 0) reader_.Flush();
    MOXWindowEx1().Doc().ClearModified();
  }
  SetSaveCharCode(code);
}

void TLogFrame::InsertAtEnd(const char16_t* text, int32_t byteCount) {
  const int64_t units = byteCount / 2;
  if (units <= 0) return;
  TMOXDocument& document = MOXWindowEx1().Config().Kernel().Document();
  bool& writeProtect = MOXWindowEx1().Config().Kernel().Options.WriteProtect;
  const bool wasProtected = writeProtect;
  writeProtect = false;
  TUnitsReader unitsReader(text, units);
  TLinePosition newEnd;
  document.InsertText(document.EndPosition(), newEnd, units, &TUnitsReader::ReadProc, &unitsReader);
  writeProtect = wasProtected;
  MOXWindowEx1().Doc().ClearModified();
}

void TLogFrame::SuccessSaved(TObject* sender) {
  if (baseSuccessSave_) baseSuccessSave_(sender);
  if (CurrentPage() == this) CurrentPage() = nullptr;
}

}  // namespace qm
