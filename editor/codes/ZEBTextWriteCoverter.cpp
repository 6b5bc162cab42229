// Pushes UTF-16LE bytes through a converter library's ConvertFromUnicode into the sink.
#include "editor/codes/ZEBTextWriteCoverter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editor/codes/QuestionMarks.h"
#include "editor/codes/TextCoverterError.h"

namespace qm {

// Encodes UTF-16LE through a converter library that calls back for its input and output. Write
// points LibraryRead at the caller's buffer and calls ConvertFromUnicode until the input is used
// up, while LibraryWrite passes the output to the sink. Substitutions are found by counting:
// question marks written less those in the text. An error of the sink is kept in sinkError_ during
// the library call and raised after it. Flush has the library end the text, and Reset starts
// another with a new record.
TZEBTextWriteCoverter::TZEBTextWriteCoverter(TWriteProc writeProc, void* data, std::filesystem::path dllName)
    : TTextWriteCoverter(writeProc, data), dllName_(std::move(dllName)), library_(dllName_) {
  // Makes the record that Write and Flush need. In a constructor the call runs this class's Reset,
  // not an override in a derived class.
  Reset();
}

namespace {

// The output of one unit encoded alone.
struct TProbe {
  const uint8_t* input = nullptr;
  int32_t remaining = 0;
  std::vector<uint8_t> output;

  static int32_t Read(void* self, void* buffer, int32_t count) {
    auto& probe = *static_cast<TProbe*>(self);
    // The clamp turns a negative count into 0 and stops at the end of the input.
    const int32_t n = std::clamp(count, 0, probe.remaining);
    if (n > 0) std::memcpy(buffer, probe.input, static_cast<size_t>(n));
    probe.input += n;
    probe.remaining -= n;
    return n;
  }
  static int32_t Write(void* self, void* buffer, int32_t count) {
    if (count <= 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    static_cast<TProbe*>(self)->output.insert(static_cast<TProbe*>(self)->output.end(), bytes, bytes + count);
    return count;
  }
};

// The output without its escape sequences (ESC, intermediate bytes, a final byte).
std::vector<uint8_t> WithoutEscapes(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0x1B) {
      text.push_back(bytes[i]);
      continue;
    }
    while (i + 1 < bytes.size() && bytes[i + 1] >= 0x20 && bytes[i + 1] <= 0x2F) ++i;
    // In 1B 24 42 21 29 the inner loop stops on 24, this step lands on 42 and the for loop moves
    // on to 21, so 21 29 remains. A sequence cut off by the end just ends the loop.
    ++i;  // the final byte
  }
  return text;
}

}  // namespace

void TZEBTextWriteCoverter::Reset() {
  // The old record goes only once the new one exists, so a failed allocation leaves a usable converter.
  info_ = library_.NewConvInfo(&LibraryRead, this, &LibraryWrite, this);
  TTextWriteCoverter::Reset();
  questionsWritten_ = 0;
  textQuestions_ = 0;
  unitsGiven_ = 0;
  carryFlag_ = false;
}

int64_t TZEBTextWriteCoverter::CountWrittenQuestionMarks(const uint8_t* bytes, int32_t count) {
  return CountQuestionMarks(bytes, count);
}

// Rebuilds the units for the tally only; the library gets the raw bytes. A split unit counts in
// the call that completes it: 41 00 3F gives 0041 and keeps 3F, and a following 00 makes it 003F,
// a question mark of the text.
std::vector<char16_t> TZEBTextWriteCoverter::TakeUnits(const uint8_t* bytes, int32_t count) {
  std::vector<char16_t> units;
  units.reserve(static_cast<size_t>(count / 2 + 1));
  int32_t i = 0;
  if (carryFlag_ && count > 0) {
    carryFlag_ = false;
    units.push_back(static_cast<char16_t>(carryByte_ | bytes[i++] << 8));
  }
  for (; i + 1 < count; i += 2) units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  if (i < count) {
    carryByte_ = bytes[i];
    carryFlag_ = true;
  }
  for (const char16_t unit : units) textQuestions_ += unit == u'?';
  return units;
}

int64_t TZEBTextWriteCoverter::FirstUnencodable(const std::vector<char16_t>& units) const {
  for (size_t i = 0; i < units.size(); ++i) {
    // ASCII is passed over, so that a "?" of the text is not mistaken for a substitution.
    if (units[i] < 0x80) continue;
    TProbe probe;
    const uint8_t bytes[2] = {static_cast<uint8_t>(units[i] & 0xFF), static_cast<uint8_t>(units[i] >> 8)};
    probe.input = bytes;
    probe.remaining = 2;
    // A record of its own for each unit keeps the probe from disturbing the state of the running
    // conversion in info_.
    const TConvInfoPtr info = library_.NewConvInfo(&TProbe::Read, &probe, &TProbe::Write, &probe);
    info->InputRemaining = 2;
    library_.Binding().ConvertFromUnicode(info.get());
    library_.Binding().ConvertFromUnicodeEnd(info.get());
    if (WithoutEscapes(probe.output) == std::vector<uint8_t>{'?'}) return static_cast<int64_t>(i);
  }
  return -1;
}

// Notes only what is new since the last call. With 3 marks written and 1 in the text, the first
// call notes 2 at the unit found by probing; if the difference later reaches 5, 3 more are noted
// at that Write's first unit.
void TZEBTextWriteCoverter::UpdateTally(const std::vector<char16_t>& units, int64_t firstIndex) {
  const int64_t total = std::max<int64_t>(0, questionsWritten_ - textQuestions_);
  const int64_t before = Substitutions().Count;
  if (total <= before) return;
  if (before == 0) {
    // Once per text: which unit of this Write it was.
    const int64_t at = FirstUnencodable(units);
    NoteSubstitution(at >= 0 ? firstIndex + at : firstIndex, total);
  } else {
    NoteSubstitution(firstIndex, total - before);
  }
}

void TZEBTextWriteCoverter::Flush() {
  // The library may still write here, so a sink error can arise in this call too and is raised
  // after it.
  library_.Binding().ConvertFromUnicodeEnd(info_.get());
  RaiseSinkError();
}

void TXJISTextWriteCoverter::Reset() {
  TZEBTextWriteCoverter::Reset();
  follower_.Reset();
}

int64_t TXJISTextWriteCoverter::CountWrittenQuestionMarks(const uint8_t* bytes, int32_t count) {
  int64_t questions = 0;
  // A 0x3F byte can be half a kanji in JIS, so each byte has to pass through the follower once and
  // in order, across blocks as well.
  for (int32_t i = 0; i < count; ++i) questions += follower_.Next(bytes[i]).Question;
  return questions;
}

int32_t TZEBTextWriteCoverter::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int64_t firstIndex = unitsGiven_;
  const std::vector<char16_t> units = TakeUnits(static_cast<const uint8_t*>(buffer), count);
  unitsGiven_ += static_cast<int64_t>(units.size());
  // Borrowed from the caller for this call only, so the ways out below set the pointer back to
  // null.
  readPosition_ = static_cast<const uint8_t*>(buffer);
  readRemaining_ = count;
  int32_t remaining = count;
  while (remaining > 0) {
    info_->InputRemaining = remaining;
    const int32_t consumed = library_.Binding().ConvertFromUnicode(info_.get());
    // Comes before the test of consumed: after a sink error LibraryRead gives nothing more, and
    // the real error would be reported as "took no input".
    RaiseSinkError();
    // The input is all there, so a call that takes none of it would be called for ever.
    if (consumed <= 0) {
      readPosition_ = nullptr;
      readRemaining_ = 0;
      throw ETextCoverterError::Fmt("\"%s\" took no input", dllName_.string());
    }
    remaining -= consumed;
  }
  readPosition_ = nullptr;
  readRemaining_ = 0;
  UpdateTally(units, firstIndex);
  return count;
}

void TZEBTextWriteCoverter::RaiseSinkError() {
  if (!sinkError_) return;
  readPosition_ = nullptr;
  readRemaining_ = 0;
  // The exchange empties sinkError_ before the throw; left set, it would make LibraryRead refuse
  // input and be raised again by the next call.
  std::rethrow_exception(std::exchange(sinkError_, nullptr));
}

int32_t TZEBTextWriteCoverter::LibraryRead(void* self, void* buffer, int32_t count) {
  auto& writer = *static_cast<TZEBTextWriteCoverter*>(self);
  if (writer.sinkError_) return 0;
  const int32_t n = std::clamp(count, 0, writer.readRemaining_);
  if (n > 0) std::memcpy(buffer, writer.readPosition_, static_cast<size_t>(n));
  writer.readPosition_ += n;
  writer.readRemaining_ -= n;
  return n;
}

int32_t TZEBTextWriteCoverter::LibraryWrite(void* self, void* buffer, int32_t count) {
  if (count <= 0) return 0;
  auto& writer = *static_cast<TZEBTextWriteCoverter*>(self);
  if (writer.sinkError_) return count;  // the Write that raises it drops the rest
  writer.questionsWritten_ += writer.CountWrittenQuestionMarks(static_cast<const uint8_t*>(buffer), count);
  try {
    writer.WriteSink(buffer, count);
  } catch (...) {
    // The exception must not unwind through the library's frames, so it waits here and the block
    // is reported as taken.
    writer.sinkError_ = std::current_exception();
  }
  return count;
}

}  // namespace qm
