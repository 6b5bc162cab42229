// The undo history in edit records: each step holds the inserts, deletes, overwrites and caret
// marks of one editing operation, written while the edit happens and read back one record at a
// time for undo and redo.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/control/EditRecords.h"
#include "editor/control/StepRecorder.h"
#include "foundation/NotifyStore.h"
#include "platform/rtl/Object.h"

namespace qm {

class TEditTextRecorder : public TObject {
public:
  explicit TEditTextRecorder(const TStepRecorderSizes& sizes = {});
  ~TEditTextRecorder() override;
  // Deleted so the recorder's change notification keeps pointing at its owner.
  TEditTextRecorder(const TEditTextRecorder&) = delete;
  TEditTextRecorder& operator=(const TEditTextRecorder&) = delete;

  // Closes the step opened for reading, then starts recording one.
  void BeginStep();
  void EndStep();

  void BeginEdit(const TEditHeader& header);
  void WriteText(const void* buffer, int64_t count);
  // An overwrite's old and new unit counts go into its text with this.
  void WriteUnitCount(int32_t units);
  void EndEdit();

  // The recorder's step move, then the step passed is opened for reading; false at the ends.
  bool UndoStep();
  bool RedoStep();

  // Of the open step; 0 when none is open.
  int32_t EditCount() const;
  // Leaves the read position at the start of the edit's text.
  void ReadEdit(int32_t index, TEditHeader& header, int64_t& textBytes);
  // Moves within the text of the edit last read.
  void SeekText(int64_t offset);
  // Returns the bytes delivered: at most those left in the edit's text.
  int64_t ReadText(void* buffer, int64_t count);

  bool CanUndo() const { return recorder_->CanUndo(); }
  bool CanRedo() const { return recorder_->CanRedo(); }
  bool Modified() const { return recorder_->Modified(); }
  void ClearModified() { recorder_->ClearModified(); }
  void Clear();

  // The document's byte callbacks (TWriteProc, TReadProc) with the recorder as their data, so
  // text is copied into a record, or out of one, while the document moves it.
  static int32_t WriteTextProc(void* recorder, const void* buffer, int32_t count);
  static int32_t ReadTextProc(void* recorder, void* buffer, int32_t count);

  // Raises EEditRecordError or EStepRecorderError naming the first broken rule.
  void CheckInvariants() const;

  TNotifyEvent OnChange;

private:
  void OpenStep();
  void CloseStep();
  void RecorderChanged(TObject* sender);
  int64_t TextEnd() const { return editStarts_[static_cast<size_t>(currentEdit_) + 1] - kEditTrailerBytes; }

  std::unique_ptr<TStepRecorder> recorder_;
  // Byte offsets of the open step's records, then the step size.
  std::vector<int64_t> editStarts_;
  bool readOpen_ = false;
  bool editOpen_ = false;
  int64_t textBytes_ = 0;
  int32_t currentEdit_ = -1;
  int64_t readAt_ = 0;  // in the open step
};

}  // namespace qm
