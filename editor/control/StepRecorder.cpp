// The undo history's byte steps, their pool blocks and their spill to the data file.
#include "editor/control/StepRecorder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qm {

namespace {

// Every pool block starts with this word: the owning step's index + 1, or 0 once it let go.
using TBackReference = int64_t;
constexpr int64_t kBackReferenceBytes = TMemorySwaper::kGranule;
static_assert(sizeof(TBackReference) <= kBackReferenceBytes);

TBackReference& BackReferenceOf(std::byte* memory) {
  return *reinterpret_cast<TBackReference*>(memory - kBackReferenceBytes);
}

}  // namespace

TStepRecorder::TStepRecorder(const TStepRecorderSizes& sizes)
    : sizes_(sizes),
      dataFile_(std::make_unique<TTempFileStream>()),
      steps_(sizeof(TStepRecord), sizes.StepsPerPage),
      pool_(sizes.PoolBytes, sizes.PoolEntries, TMemorySwaper::TSwapOutEvent::Of<&TStepRecorder::PoolWillEvict>(this)) {
  if (sizes.BufferBytes < 1) throw EStepRecorderError::Fmt("StepRecorder: buffer size %d.", sizes.BufferBytes);
  buffer_ = std::make_unique<std::byte[]>(static_cast<size_t>(sizes.BufferBytes));
  steps_.OnPageOut = [this](void* item) { StepsWillPageOut(item); };
}

TStepRecorder::~TStepRecorder() = default;

void TStepRecorder::BeginStep() {
  RefuseWhileRecording("BeginStep");
  EndRead();
  state_ = TStepRecorderState::Recording;
  stepBytes_ = bufferFill_ = 0;
  writeAt_ = dataEnd_;
  readIndex_ = -1;
  // The saved state is among the redo steps this step will drop.
  if (!savedLost_ && steps_.Position() < savedPosition_) {
    savedLost_ = true;
    modified_ = true;
  }
}

void TStepRecorder::Write(const void* buffer, int64_t count) {
  Require(TStepRecorderState::Recording, "Write");
  if (count < 0 || count > std::numeric_limits<int64_t>::max() - dataEnd_ - stepBytes_)
    throw EStepRecorderError::Fmt("StepRecorder: cannot write %lld bytes.", static_cast<long long>(count));
  const auto* source = static_cast<const std::byte*>(buffer);
  const int64_t capacity = sizes_.BufferBytes;
  stepBytes_ += count;
  if (bufferFill_ + count <= capacity) {
    if (count > 0) std::memcpy(buffer_.get() + bufferFill_, source, static_cast<size_t>(count));
    bufferFill_ += count;
    return;
  }
  const int64_t topUp = capacity - bufferFill_;
  std::memcpy(buffer_.get() + bufferFill_, source, static_cast<size_t>(topUp));
  bufferFill_ = capacity;
  FlushBuffer();
  source += topUp;
  count -= topUp;
  // Whole chunks skip the buffer; the last piece (never empty) waits in it.
  while (count > capacity) {
    WriteData(writeAt_, source, capacity);
    writeAt_ += capacity;
    source += capacity;
    count -= capacity;
  }
  std::memcpy(buffer_.get(), source, static_cast<size_t>(count));
  bufferFill_ = count;
}

void TStepRecorder::EndStep() {
  Require(TStepRecorderState::Recording, "EndStep");
  state_ = TStepRecorderState::Idle;
  ReleaseRedoBlocks();
  steps_.Truncate();
  if (stepBytes_ > 0) {
    TStepRecord record{dataEnd_, stepBytes_, nullptr, 0, 0};
    if (stepBytes_ > sizes_.BufferBytes) {
      FlushBuffer();
      record.Stored = 1;
    } else {
      record.Memory = TakeBlock(stepBytes_, steps_.Position());
      std::memcpy(record.Memory, buffer_.get(), static_cast<size_t>(stepBytes_));
    }
    steps_.Push(&record);
    dataEnd_ += stepBytes_;
  }
  StepsMoved();
}

bool TStepRecorder::UndoStep() {
  RefuseWhileRecording("UndoStep");
  if (!CanUndo()) return false;
  EndRead();
  TStepRecord record;
  steps_.Pop(&record);
  readIndex_ = steps_.Position();
  dataEnd_ -= record.DataSize;
  StepsMoved();
  return true;
}

bool TStepRecorder::RedoStep() {
  RefuseWhileRecording("RedoStep");
  if (!CanRedo()) return false;
  EndRead();
  const TStepRecord record = ReadStep(steps_.Position());
  readIndex_ = steps_.Position();
  dataEnd_ += record.DataSize;
  steps_.Advance();
  StepsMoved();
  return true;
}

int64_t TStepRecorder::BeginRead() {
  RefuseWhileRecording("BeginRead");
  if (readIndex_ < 0) throw EStepRecorderError("StepRecorder: no step was passed to read.");
  // The record is read afresh: its block may have been evicted since the step was passed.
  TStepRecord record = ReadStep(readIndex_);
  if (record.DataSize <= sizes_.BufferBytes && !record.Memory) {
    if (!record.Stored) throw EStepRecorderError("StepRecorder: a step's bytes are neither in memory nor stored.");
    std::byte* memory = TakeBlock(record.DataSize, readIndex_);
    dataFile_->SetPosition(record.DataOffset);
    dataFile_->ReadBuffer(memory, record.DataSize);
    record.Memory = memory;
    steps_.WriteItem(readIndex_, &record);
  }
  state_ = TStepRecorderState::Reading;
  readMemory_ = record.DataSize <= sizes_.BufferBytes ? record.Memory : nullptr;
  readOffset_ = record.DataOffset;
  readSize_ = record.DataSize;
  readPos_ = 0;
  return readSize_;
}

int64_t TStepRecorder::Read(void* buffer, int64_t count) {
  Require(TStepRecorderState::Reading, "Read");
  if (count < 0) throw EStepRecorderError::Fmt("StepRecorder: cannot read %lld bytes.", static_cast<long long>(count));
  const int64_t n = std::min(count, readSize_ - readPos_);
  if (n == 0) return 0;
  if (readMemory_) {
    std::memcpy(buffer, readMemory_ + readPos_, static_cast<size_t>(n));
  } else {
    dataFile_->SetPosition(readOffset_ + readPos_);
    dataFile_->ReadBuffer(buffer, n);
  }
  readPos_ += n;
  return n;
}

void TStepRecorder::SeekRead(int64_t offset) {
  Require(TStepRecorderState::Reading, "SeekRead");
  if (offset < 0 || offset > readSize_)
    throw EStepRecorderError::Fmt("StepRecorder: read offset %lld outside a step of %lld bytes.",
                                  static_cast<long long>(offset), static_cast<long long>(readSize_));
  readPos_ = offset;
}

void TStepRecorder::EndRead() {
  if (state_ != TStepRecorderState::Reading) return;
  state_ = TStepRecorderState::Idle;
  readMemory_ = nullptr;
}

void TStepRecorder::Clear() {
  state_ = TStepRecorderState::Idle;
  readMemory_ = nullptr;
  readIndex_ = -1;
  // Reset frees every block without calling back, so no back reference outlives its step.
  steps_.Clear();
  pool_.Reset();
  dataFile_->SetSize(0);
  dataEnd_ = stepBytes_ = bufferFill_ = writeAt_ = 0;
  ClearModified();
  Changed();
}

void TStepRecorder::ClearModified() {
  modified_ = false;
  savedPosition_ = steps_.Position();
  savedLost_ = false;
}

void TStepRecorder::CheckInvariants() const {
  auto fail = [](const char* rule) { throw EStepRecorderError(std::string("StepRecorder: ") + rule); };
  steps_.CheckInvariants();
  pool_.CheckInvariants();
  if (dataEnd_ < 0) fail("The data end is negative.");
  if (bufferFill_ < 0 || bufferFill_ > sizes_.BufferBytes) fail("The buffer fill lies outside the buffer.");
  if (state_ == TStepRecorderState::Reading && (readPos_ < 0 || readPos_ > readSize_)) fail("The read position lies outside the step.");
  if (!savedLost_ && modified_ != (steps_.Position() != savedPosition_)) fail("Modified disagrees with the saved position.");
}

// Writes a step's bytes to its place in the data file and lets go of its block.
void TStepRecorder::StoreStep(TStepRecord& record) {
  if (!record.Stored) {
    WriteData(record.DataOffset, record.Memory, record.DataSize);
    record.Stored = 1;
  }
  BackReferenceOf(record.Memory) = 0;
  record.Memory = nullptr;
}

// Records leaving memory carry no pointer, so every block belongs to a step in the window.
void TStepRecorder::StepsWillPageOut(void* item) {
  TStepRecord record;
  std::memcpy(&record, item, sizeof record);
  if (!record.Memory) return;
  StoreStep(record);
  std::memcpy(item, &record, sizeof record);
}

void TStepRecorder::PoolWillEvict(void* block) {
  auto* memory = static_cast<std::byte*>(block) + kBackReferenceBytes;
  const TBackReference owner = BackReferenceOf(memory);
  if (owner < 1 || owner > steps_.Count()) return;
  const auto index = static_cast<int32_t>(owner - 1);
  TStepRecord record = ReadStep(index);
  // A step recorded since may sit at the same index; only the block's own step may store it.
  if (record.Memory != memory) return;
  StoreStep(record);
  steps_.WriteItem(index, &record);
}

// The redo steps are about to be dropped: their blocks must not write over the steps that
// replace them when the pool evicts them later. Only records in the window hold blocks, and the
// window ends at most two pages past the start of the position's page.
void TStepRecorder::ReleaseRedoBlocks() {
  const int64_t perPage = sizes_.StepsPerPage;
  const int64_t windowLimit = (steps_.Position() / perPage + 2) * perPage;
  const auto end = static_cast<int32_t>(std::min<int64_t>(steps_.Count(), windowLimit));
  for (int32_t i = steps_.Position(); i < end; ++i) {
    TStepRecord record = ReadStep(i);
    if (!record.Memory) continue;
    BackReferenceOf(record.Memory) = 0;
    record.Memory = nullptr;
    steps_.WriteItem(i, &record);
  }
}

std::byte* TStepRecorder::TakeBlock(int64_t size, int32_t index) {
  auto* memory = static_cast<std::byte*>(pool_.Alloc(size + kBackReferenceBytes)) + kBackReferenceBytes;
  BackReferenceOf(memory) = TBackReference{index} + 1;
  return memory;
}

void TStepRecorder::WriteData(int64_t offset, const void* buffer, int64_t count) {
  dataFile_->SetPosition(offset);
  dataFile_->WriteBuffer(buffer, count);
}

void TStepRecorder::FlushBuffer() {
  WriteData(writeAt_, buffer_.get(), bufferFill_);
  writeAt_ += bufferFill_;
  bufferFill_ = 0;
}

TStepRecorder::TStepRecord TStepRecorder::ReadStep(int32_t index) {
  TStepRecord record;
  steps_.ReadItem(index, &record);
  return record;
}

void TStepRecorder::StepsMoved() {
  if (!savedLost_) modified_ = steps_.Position() != savedPosition_;
  Changed();
}

void TStepRecorder::Changed() {
  if (OnChange) OnChange(this);
}

void TStepRecorder::Require(TStepRecorderState state, const char* operation) const {
  if (state_ != state) throw EStepRecorderError::Fmt("StepRecorder: %s in the wrong state.", operation);
}

// A step being recorded may already have written over the redo steps' bytes in the data file.
void TStepRecorder::RefuseWhileRecording(const char* operation) const {
  if (state_ == TStepRecorderState::Recording)
    throw EStepRecorderError::Fmt("StepRecorder: %s while a step is being recorded.", operation);
}

}  // namespace qm
