// Edit records over the byte steps of the undo history.
#include "editor/control/EditTextRecorder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace qm {

namespace {

// Frames each edit as a header, its text and a trailer holding the text's byte count, and finds
// the edits again from those trailers. The count comes last because the text is streamed in by
// WriteText and its length is known only at EndEdit. Writing goes BeginStep, then BeginEdit, text
// and EndEdit for each edit, then EndStep. UndoStep and RedoStep open the step they pass and index
// its records in editStarts_, after which ReadEdit must select a record before SeekText or
// ReadText can be used.
void ReadExactly(TStepRecorder& recorder, void* buffer, int64_t count) {
  if (recorder.Read(buffer, count) != count) throw EEditRecordError("Edit record: the step ends inside a record.");
}

}  // namespace

TEditTextRecorder::TEditTextRecorder(const TStepRecorderSizes& sizes) : recorder_(std::make_unique<TStepRecorder>(sizes)) {
  recorder_->OnChange = TNotifyEvent::Of<&TEditTextRecorder::RecorderChanged>(this);
}

TEditTextRecorder::~TEditTextRecorder() = default;

void TEditTextRecorder::BeginStep() {
  CloseStep();
  recorder_->BeginStep();
  // Forgets an edit left open earlier, which would otherwise make the first BeginEdit of this step
  // raise.
  editOpen_ = false;
}

void TEditTextRecorder::EndStep() {
  // An edit without its trailer would leave the step unreadable, since OpenStep starts from the
  // last trailer.
  if (editOpen_) throw EEditRecordError("Edit record: a step ends inside an edit.");
  recorder_->EndStep();
}

void TEditTextRecorder::BeginEdit(const TEditHeader& header) {
  if (editOpen_) throw EEditRecordError("Edit record: an edit begins inside another.");
  std::array<std::byte, kEditHeaderBytes> bytes;
  EncodeEditHeader(header, bytes.data());
  recorder_->Write(bytes.data(), kEditHeaderBytes);
  // Set only after the header is written, so a write that raises leaves no edit open.
  editOpen_ = true;
  textBytes_ = 0;
}

void TEditTextRecorder::WriteText(const void* buffer, int64_t count) {
  if (!editOpen_) throw EEditRecordError("Edit record: text written outside an edit.");
  recorder_->Write(buffer, count);
  textBytes_ += count;
}

void TEditTextRecorder::WriteUnitCount(int32_t units) {
  std::array<std::byte, kUnitCountBytes> bytes;
  StoreLittle32(units, bytes.data());
  // Going through WriteText counts these bytes as text, so the trailer covers them too.
  WriteText(bytes.data(), kUnitCountBytes);
}

void TEditTextRecorder::EndEdit() {
  if (!editOpen_) throw EEditRecordError("Edit record: an edit ends that was not begun.");
  std::array<std::byte, kEditTrailerBytes> bytes;
  StoreLittle64(textBytes_, bytes.data());
  recorder_->Write(bytes.data(), kEditTrailerBytes);
  editOpen_ = false;
}

bool TEditTextRecorder::UndoStep() {
  // Closed even when there is no step to move over, so after a false return EditCount is 0.
  CloseStep();
  if (!recorder_->UndoStep()) return false;
  OpenStep();
  return true;
}

bool TEditTextRecorder::RedoStep() {
  CloseStep();
  if (!recorder_->RedoStep()) return false;
  OpenStep();
  return true;
}

// The closing step size is one entry more than there are edits; an empty step holds just {0} and
// counts 0.
int32_t TEditTextRecorder::EditCount() const { return readOpen_ ? static_cast<int32_t>(editStarts_.size() - 1) : 0; }

void TEditTextRecorder::ReadEdit(int32_t index, TEditHeader& header, int64_t& textBytes) {
  if (index < 0 || index >= EditCount())
    throw EEditRecordError::Fmt("Edit record: index %d outside %d edits.", index, EditCount());
  const int64_t start = editStarts_[static_cast<size_t>(index)];
  std::array<std::byte, kEditHeaderBytes> bytes;
  recorder_->SeekRead(start);
  ReadExactly(*recorder_, bytes.data(), kEditHeaderBytes);
  header = DecodeEditHeader(bytes.data());
  // The distance to the next start, less header and trailer. With starts {0, 40, 100}, edit 1
  // spans 60 bytes, frame included.
  textBytes = editStarts_[static_cast<size_t>(index) + 1] - start - kEditFrameBytes;
  currentEdit_ = index;
  // Follows the recorder's own position, which now stands just behind the header, so ReadText may
  // come next without a seek.
  readAt_ = start + kEditHeaderBytes;
}

void TEditTextRecorder::SeekText(int64_t offset) {
  if (currentEdit_ < 0) throw EEditRecordError("Edit record: no edit was read.");
  const int64_t textStart = editStarts_[static_cast<size_t>(currentEdit_)] + kEditHeaderBytes;
  // An offset equal to the text length is allowed; ReadText then delivers 0 bytes.
  if (offset < 0 || offset > TextEnd() - textStart)
    throw EEditRecordError::Fmt("Edit record: text offset %lld outside the edit.", static_cast<long long>(offset));
  readAt_ = textStart + offset;
  recorder_->SeekRead(readAt_);
}

int64_t TEditTextRecorder::ReadText(void* buffer, int64_t count) {
  if (currentEdit_ < 0) throw EEditRecordError("Edit record: no edit was read.");
  if (count < 0) throw EEditRecordError::Fmt("Edit record: cannot read %lld bytes.", static_cast<long long>(count));
  // The limit keeps a read out of the trailer: with 10 bytes left, a request for 16 is cut to 10
  // and the next one to 0.
  const int64_t got = recorder_->Read(buffer, std::min(count, TextEnd() - readAt_));
  readAt_ += got;
  return got;
}

void TEditTextRecorder::Clear() {
  CloseStep();
  editOpen_ = false;
  recorder_->Clear();
}

int32_t TEditTextRecorder::WriteTextProc(void* recorder, const void* buffer, int32_t count) {
  static_cast<TEditTextRecorder*>(recorder)->WriteText(buffer, count);
  // WriteText reports failure by raising, so a return means the whole count was taken.
  return count;
}

int32_t TEditTextRecorder::ReadTextProc(void* recorder, void* buffer, int32_t count) {
  return static_cast<int32_t>(static_cast<TEditTextRecorder*>(recorder)->ReadText(buffer, count));
}

void TEditTextRecorder::CheckInvariants() const {
  recorder_->CheckInvariants();
  // Reading must match in both directions, while an open edit only requires recording: between two
  // edits a step is recorded with none open.
  if (readOpen_ != (recorder_->State() == TStepRecorderState::Reading))
    throw EEditRecordError("Edit record: the open step and the recorder's reading state disagree.");
  if (readOpen_ && (editStarts_.empty() || editStarts_.front() != 0 || !std::is_sorted(editStarts_.begin(), editStarts_.end())))
    throw EEditRecordError("Edit record: the record starts are not ascending from 0.");
  if (editOpen_ && recorder_->State() != TStepRecorderState::Recording)
    throw EEditRecordError("Edit record: an edit is open outside a step.");
}

// Walks the step backwards from its end: each record ends with its text count.
void TEditTextRecorder::OpenStep() {
  editStarts_.clear();
  const int64_t size = recorder_->BeginRead();
  try {
    // For a step of 100 bytes whose last record takes 60, end goes 100, 40, 0 and the starts are
    // gathered as 40, 0. Each round takes off at least a frame, so the walk ends.
    for (int64_t end = size; end > 0;) {
      std::array<std::byte, kEditTrailerBytes> bytes;
      if (end < kEditFrameBytes) throw EEditRecordError("Edit record: the step starts inside a record.");
      recorder_->SeekRead(end - kEditTrailerBytes);
      ReadExactly(*recorder_, bytes.data(), kEditTrailerBytes);
      const int64_t textBytes = LoadLittle64(bytes.data());
      // Comparing against what is left, rather than adding to the count, keeps a huge stored value
      // from overflowing and end from falling below 0.
      if (textBytes < 0 || textBytes > end - kEditFrameBytes)
        throw EEditRecordError::Fmt("Edit record: a text of %lld bytes does not fit the step.", static_cast<long long>(textBytes));
      end -= kEditFrameBytes + textBytes;
      editStarts_.push_back(end);
    }
    // Keeps the count and every index within the int32_t that EditCount and ReadEdit use.
    if (editStarts_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
      throw EEditRecordError("Edit record: too many edits in one step.");
  } catch (...) {
    // readOpen_ is not set yet, so CloseStep would not end this read later; it has to end here.
    editStarts_.clear();
    recorder_->EndRead();
    throw;
  }
  std::reverse(editStarts_.begin(), editStarts_.end());
  // The size closes the last record, so that each edit's end is the next entry: 0, 40, 100 in the
  // example above.
  editStarts_.push_back(size);
  readOpen_ = true;
  currentEdit_ = -1;
}

void TEditTextRecorder::CloseStep() {
  // May be called with nothing open; the flag keeps EndRead paired with a successful OpenStep.
  if (readOpen_) recorder_->EndRead();
  editStarts_.clear();
  readOpen_ = false;
  currentEdit_ = -1;
}

void TEditTextRecorder::RecorderChanged(TObject*) {
  // Listeners get this object as the sender, not the inner recorder.
  if (OnChange) OnChange(this);
}

}  // namespace qm
