// Pulls bytes through a converter library's ConvertToUnicode and hands its UTF-16LE output to
// the caller's buffer, staging what does not fit.
#include "editor/codes/ZEBTextReadCoverter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/codes/QuestionMarks.h"

namespace qm {

TZEBTextReadCoverter::TZEBTextReadCoverter(TReadProc readProc, void* data, std::filesystem::path dllName)
    : TTextReadCoverter(readProc, data), dllName_(std::move(dllName)), library_(dllName_) {
  Reset();
}

namespace {

// Bytes of a character that may have begun before the block in which its substitution showed.
constexpr int64_t kLongestCharacter = 4;

// The '?' units among count bytes of UTF-16LE output, eight units at a time: output decoded in
// the wrong code may hold as many substitutions as characters.
int64_t CountQuestionUnits(const uint8_t* bytes, int32_t count) {
  int64_t questions = 0;
  int32_t i = 0;
#if defined(__SSE2__)
  // Each lane counts the matches in its place (a match compares as -1), added up before a lane
  // could overflow; std::popcount may be a library call.
  const __m128i question = _mm_set1_epi16('?');
  const __m128i ones = _mm_set1_epi16(1);
  while (count - i >= 16) {
    __m128i lanes = _mm_setzero_si128();
    for (int32_t step = 0; step < 32767 && count - i >= 16; ++step, i += 16) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      lanes = _mm_sub_epi16(lanes, _mm_cmpeq_epi16(units, question));
    }
    alignas(16) int32_t sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(lanes, ones));
    questions += int64_t{sums[0]} + sums[1] + sums[2] + sums[3];
  }
#endif
  for (; i + 1 < count; i += 2) questions += bytes[i] == '?' && bytes[i + 1] == 0;
  return questions;
}

}  // namespace

void TZEBTextReadCoverter::Reset() {
  // The old record goes only once the new one exists, so a failed allocation leaves a usable converter.
  info_ = library_.NewConvInfo(&LibraryRead, this, &LibraryWrite, this);
  TTextReadCoverter::Reset();
  staging_.clear();
  stagingPosition_ = 0;
  ended_ = false;
  questionsWritten_ = 0;
  textQuestions_ = 0;
  unfaithful_ = 0;
  firstUnfaithful_ = -1;
  lastBlockStart_ = 0;
  characterStart_ = 0;
  wroteSinceLook_ = false;
}

int64_t TZEBTextReadCoverter::CountTextQuestionMarks(const uint8_t* bytes, int32_t count, int64_t /*offset*/) {
  return CountQuestionMarks(bytes, count);
}

void TZEBTextReadCoverter::NoteUnfaithfulByte(int64_t offset) {
  if (unfaithful_++ == 0) firstUnfaithful_ = offset;
}

void TZEBTextReadCoverter::UpdateTally() {
  const bool fine = locateFrom_ >= 0 && SourceBytes() > locateFrom_;
  // Output since the last look ended the character begun at characterStart_; the next one
  // begins with the next byte.
  const int64_t started = characterStart_;
  if (wroteSinceLook_ && fine) characterStart_ = SourceBytes();
  wroteSinceLook_ = false;
  TSubstitutions& tally = MutableSubstitutions();
  const int64_t written = std::max<int64_t>(0, questionsWritten_ - textQuestions_);
  const int64_t total = written + unfaithful_;
  if (total <= tally.Count) return;
  if (tally.Count == 0) {
    if (written == 0) {
      tally.First = firstUnfaithful_;
      tally.FirstExact = true;
    } else {
      // Fine reading knows the character; otherwise only the block it showed in.
      const int64_t from = std::max<int64_t>(0, lastBlockStart_ - kLongestCharacter);
      tally.First = fine ? started : from;
      tally.FirstExact = fine;
      if (unfaithful_ > 0 && firstUnfaithful_ <= tally.First) {
        tally.First = firstUnfaithful_;
        tally.FirstExact = true;
      }
    }
  }
  tally.Count = total;
}

int32_t TZEBTextReadCoverter::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  const size_t staged = std::min(staging_.size() - stagingPosition_, static_cast<size_t>(count));
  if (staged > 0) std::memcpy(out, staging_.data() + stagingPosition_, staged);
  stagingPosition_ += staged;
  if (stagingPosition_ == staging_.size()) {
    staging_.clear();
    stagingPosition_ = 0;
  }
  auto done = static_cast<int32_t>(staged);
  while (done < count) {
    target_ = out + done;
    targetRoom_ = count - done;
    delivered_ = 0;
    info_->InputRemaining = count - done;
    int32_t consumed = library_.Binding().ConvertToUnicode(info_.get());
    if (consumed <= 0 && !sourceError_ && !ended_) {
      // The source is dry: a character it cut off comes out now.
      ended_ = true;
      library_.Binding().ConvertToUnicodeEnd(info_.get());
    }
    target_ = nullptr;
    targetRoom_ = 0;
    done += delivered_;
    if (sourceError_) std::rethrow_exception(std::exchange(sourceError_, nullptr));
    UpdateTally();
    // Only a call that read nothing means the source is dry; one that wrote nothing may have
    // read an escape sequence.
    if (consumed <= 0) break;
  }
  return done;
}

int32_t TZEBTextReadCoverter::LibraryRead(void* self, void* buffer, int32_t count) {
  auto& reader = *static_cast<TZEBTextReadCoverter*>(self);
  if (reader.sourceError_) return 0;
  try {
    // The block before has been written out by now.
    reader.UpdateTally();
    const int64_t offset = reader.SourceBytes();
    if (offset == reader.locateFrom_) reader.characterStart_ = offset;
    if (reader.locateFrom_ >= 0) {
      const int64_t coarse = reader.locateFrom_ - offset;
      count = coarse > 0 ? static_cast<int32_t>(std::min<int64_t>(count, coarse)) : std::min(count, 1);
    }
    const int32_t got = reader.ReadSource(buffer, count);
    if (got > 0) {
      reader.lastBlockStart_ = offset;
      reader.textQuestions_ += reader.CountTextQuestionMarks(static_cast<const uint8_t*>(buffer), got, offset);
    }
    return got;
  } catch (...) {
    reader.sourceError_ = std::current_exception();
    return 0;
  }
}

int32_t TZEBTextReadCoverter::LibraryWrite(void* self, void* buffer, int32_t count) {
  if (count <= 0) return 0;
  auto& reader = *static_cast<TZEBTextReadCoverter*>(self);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  // A unit never straddles two writes: the library hands over whole blocks of output.
  reader.questionsWritten_ += CountQuestionUnits(bytes, count);
  reader.wroteSinceLook_ = true;
  const int32_t direct = std::min(count, reader.targetRoom_);
  if (direct > 0) {
    std::memcpy(reader.target_, bytes, static_cast<size_t>(direct));
    reader.target_ += direct;
    reader.targetRoom_ -= direct;
    reader.delivered_ += direct;
  }
  reader.staging_.insert(reader.staging_.end(), bytes + direct, bytes + count);
  return count;
}

void TXJISTextReadCoverter::Reset() {
  TZEBTextReadCoverter::Reset();
  follower_.Reset();
}

int64_t TXJISTextReadCoverter::CountTextQuestionMarks(const uint8_t* bytes, int32_t count, int64_t offset) {
  int64_t questions = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TJisByteFollower::TStep step = follower_.Next(bytes[i]);
    questions += step.Question;
    if (step.Lossy) NoteUnfaithfulByte(offset + i);
    if (step.EscapeEnded) NoteCharacterStart(offset + i + 1);
  }
  return questions;
}

}  // namespace qm
