// The undo history as a stack of opaque byte steps. Small steps live in a swappable memory pool,
// large ones stream through a write buffer into a temporary data file, and the table of steps is a
// record stack that spills to disk; undo and redo move over it and read a step back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/document/MemorySwaper.h"
#include "foundation/FileStack.h"
#include "foundation/NotifyStore.h"
#include "foundation/TempFileStream.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

namespace qm {

QM_DECLARE_EXCEPTION(EStepRecorderError, Exception);

struct TStepRecorderSizes {
  int64_t PoolBytes = 32768;
  int32_t PoolEntries = 1024;
  int32_t StepsPerPage = 1024;
  // Steps up to this size stay in memory; larger ones go to the data file.
  int32_t BufferBytes = 1024;
};

enum class TStepRecorderState : uint8_t { Idle, Recording, Reading };

class TStepRecorder : public TObject {
public:
  explicit TStepRecorder(const TStepRecorderSizes& sizes = {});
  ~TStepRecorder() override;
  // Deleted so the pool blocks, whose back references index this recorder's steps, keep one owner.
  TStepRecorder(const TStepRecorder&) = delete;
  TStepRecorder& operator=(const TStepRecorder&) = delete;

  bool CanUndo() const { return steps_.Position() >= 1; }
  bool CanRedo() const { return steps_.Position() < steps_.Count(); }

  // A step is every byte written between BeginStep and EndStep. EndStep drops the redo steps even
  // when nothing was written; an empty step is not kept.
  void BeginStep();
  void Write(const void* buffer, int64_t count);
  void EndStep();

  // False at the ends, changing nothing. Afterwards the step just passed can be read.
  bool UndoStep();
  bool RedoStep();

  // Returns the size of the step just passed by UndoStep or RedoStep.
  int64_t BeginRead();
  // Returns the bytes delivered: at most those left in the step.
  int64_t Read(void* buffer, int64_t count);
  void SeekRead(int64_t offset);
  void EndRead();

  void Clear();
  // The current position becomes the saved one.
  void ClearModified();
  bool Modified() const { return modified_; }
  TStepRecorderState State() const { return state_; }
  int64_t DataFileSize() const { return dataFile_->GetSize(); }

  // Raises EStepRecorderError naming the first broken rule.
  void CheckInvariants() const;

  TNotifyEvent OnChange;

private:
  struct TStepRecord {
    int64_t DataOffset;
    int64_t DataSize;
    std::byte* Memory;  // just behind the pool block's back reference, or null
    uint32_t Stored;    // the bytes are in the data file
    uint32_t Reserved;
  };

  void StoreStep(TStepRecord& record);
  void StepsWillPageOut(void* item);
  void PoolWillEvict(void* block);
  void ReleaseRedoBlocks();
  std::byte* TakeBlock(int64_t size, int32_t index);
  void WriteData(int64_t offset, const void* buffer, int64_t count);
  void FlushBuffer();
  TStepRecord ReadStep(int32_t index);
  void StepsMoved();
  void Changed();
  void Require(TStepRecorderState state, const char* operation) const;
  void RefuseWhileRecording(const char* operation) const;

  const TStepRecorderSizes sizes_;
  std::unique_ptr<TTempFileStream> dataFile_;
  TFileStack steps_;
  TMemorySwaper pool_;
  std::unique_ptr<std::byte[]> buffer_;
  TStepRecorderState state_ = TStepRecorderState::Idle;

  int64_t dataEnd_ = 0;    // end of the undoable steps' bytes in the data file
  int64_t stepBytes_ = 0;  // of the step being recorded
  int64_t bufferFill_ = 0;
  int64_t writeAt_ = 0;    // where the next full buffer goes in the data file

  int32_t readIndex_ = -1;  // the step just passed; -1 when there is none to read
  int64_t readSize_ = 0;
  int64_t readPos_ = 0;
  int64_t readOffset_ = 0;
  const std::byte* readMemory_ = nullptr;  // null when the step is read from the file

  bool modified_ = false;
  int32_t savedPosition_ = 0;
  bool savedLost_ = false;
};

}  // namespace qm
