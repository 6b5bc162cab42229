// The output page: a read-only document receiving a script's standard output during a run. Every
// byte received is kept, so that the whole output can be decoded again when its character code
// changes; it can be saved like a file but never overwritten in place, and closing never asks.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "editor/codes/QnFilteringReader.h"
#include "editor/document/WorkStream.h"
#include "foundation/NotifyStore.h"
#include "ide/pages/BaseEditorFrame.h"

namespace qm {

class TEditorWindow;

class TLogFrame : public TBaseEditorFrame {
public:
  explicit TLogFrame(QWidget* parent = nullptr);
  ~TLogFrame() override;

  bool CanClose() override { return !receiving_; }
  // An output page is saved through "save as" only.
  bool CanSave() override { return false; }
  bool CanSaveAs() override { return !receiving_; }
  bool IsModified() override { return false; }
  // Takes name as its title and places itself into the output window the options choose.
  void Attached(const std::string& name) override;
  void UpdateCaption() override;

  bool Receiving() const { return receiving_; }
  // The end of a run passes on a character its output left unfinished.
  void SetReceiving(bool value);
  // Forgets every byte received and empties the document.
  void Clear();
  // Keeps the bytes and shows their text at the end of the document. Called from another
  // thread, the bytes are copied and appended on the page's own thread.
  void Append(const void* data, int64_t count);
  // Decodes the whole output received again in code (0 meaning Shift_JIS).
  void SetOutputCharCode(TCharCode code);

  int64_t ReceivedSize() { return buffer_.GetSize(); }

private:
  void AppendHere(const char* data, int64_t count);
  void InsertAtEnd(const char16_t* text, int32_t byteCount);
  void SuccessSaved(TObject* sender);

  TWorkStream buffer_;
  TQnFilteringReader reader_;
  // Appending and decoding again never interleave.
  std::mutex lock_;
  bool receiving_ = false;
  TNotifyEvent baseSuccessSave_;
};

// The page the next run's output goes to; null when there is none. A page stops being it when it
// is destroyed or saved, so a saved output is never written into again.
TLogFrame* CurrentLogFrame();
void SetCurrentLogFrame(TLogFrame* page);

// The editor window output pages go to; forgotten when that window is destroyed.
TEditorWindow* OutputWindow();

}  // namespace qm
