// A stand-in for the kernel in undo tests: a UTF-16 text with a caret that records its edits
// into a TEditTextRecorder as the edit engine does, and applies replayed edits as the kernel does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/control/EditApplier.h"
#include "editor/control/EditTextRecorder.h"

namespace qm::test {

class TRecordingTextDouble : public TEditApplier {
public:
  TRecordingTextDouble(TEditTextRecorder& recorder, std::u16string text) : recorder_(recorder), text_(std::move(text)) {}

  const std::u16string& Text() const { return text_; }
  size_t Caret() const { return caret_; }

  // Lines are split at '\n'; a place's offset counts from its line's start.
  size_t IndexOf(const TEditPlace& place) const {
    size_t start = 0;
    for (int32_t line = 0; line < place.Line; ++line) {
      start = text_.find(u'\n', start);
      if (start == std::u16string::npos) throw std::out_of_range("replayed place beyond the last line");
      ++start;
    }
    return start + static_cast<size_t>(place.Offset);
  }
  TEditPlace PlaceOf(size_t index) const {
    const auto line = std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(index), u'\n');
    const size_t lineStart = index == 0 ? 0 : text_.rfind(u'\n', index - 1) + 1;
    return TEditPlace{static_cast<int32_t>(line), static_cast<int32_t>(index - lineStart)};
  }

  // The edits of the edit engine, each recorded into the open step, caret placed as redo places it.
  void Insert(size_t at, const std::u16string& units) {
    Record(TEditKind::Insert, at, units);
    text_.insert(at, units);
    caret_ = at + units.size();
  }
  // A delete with the caret at the range's end (backspace) records only the delete.
  void DeleteBackward(size_t end, size_t units) {
    Record(TEditKind::Delete, end - units, text_.substr(end - units, units));
    text_.erase(end - units, units);
    caret_ = end - units;
  }
  // With the caret at the range's start, a caret mark first, so undo leaves the caret there.
  void DeleteForward(size_t at, size_t units) {
    Record(TEditKind::CaretMark, at, u"");
    Record(TEditKind::Delete, at, text_.substr(at, units));
    text_.erase(at, units);
    caret_ = at;
  }
  void Overwrite(size_t at, size_t oldUnits, const std::u16string& units) {
    RecordOverwrite(at, text_.substr(at, oldUnits), units);
    text_.replace(at, oldUnits, units);
    caret_ = at + units.size();
  }
  // A box insert: a caret mark at its place, then one overwrite of the whole block of rows.
  void InsertBox(size_t at, int32_t rows, const std::u16string& row) {
    const TEditPlace place = PlaceOf(at);
    const size_t blockStart = IndexOf(TEditPlace{place.Line, 0});
    size_t blockEnd = blockStart;
    std::u16string block;
    for (int32_t i = 0; i < rows; ++i) {
      const size_t lineEnd = std::min(text_.find(u'\n', blockEnd), text_.size());
      std::u16string line = text_.substr(blockEnd, lineEnd - blockEnd);
      if (line.size() < static_cast<size_t>(place.Offset)) line.resize(static_cast<size_t>(place.Offset), u' ');
      block += line.insert(static_cast<size_t>(place.Offset), row);
      blockEnd = lineEnd;
      if (lineEnd == text_.size()) break;
      if (i + 1 < rows) {
        block += u'\n';
        ++blockEnd;
      }
    }
    Record(TEditKind::CaretMark, at, u"");
    RecordOverwrite(blockStart, text_.substr(blockStart, blockEnd - blockStart), block);
    text_.replace(blockStart, blockEnd - blockStart, block);
    caret_ = blockStart + block.size();
  }

  void InsertUnits(const TEditPlace& place, int64_t units, TEditTextRecorder& text) override {
    const size_t at = CheckedIndex(place, 0);
    text_.insert(at, ReadUnits(text, units));
    caret_ = at + static_cast<size_t>(units);
  }
  void DeleteUnits(const TEditPlace& place, int64_t units) override {
    const size_t at = CheckedIndex(place, units);
    text_.erase(at, static_cast<size_t>(units));
    caret_ = at;
  }
  void ReplaceUnits(const TEditPlace& place, int64_t removeUnits, int64_t insertUnits, TEditTextRecorder& text,
                    bool caretAtStart) override {
    const size_t at = CheckedIndex(place, removeUnits);
    text_.replace(at, static_cast<size_t>(removeUnits), ReadUnits(text, insertUnits));
    caret_ = caretAtStart ? at : at + static_cast<size_t>(insertUnits);
  }
  void PlaceCaret(const TEditPlace& place) override { caret_ = CheckedIndex(place, 0); }
  // Its lines end only at LF, so no two line ends are ever joined.
  void PartLineEnds(const TEditPlace&) override {}

private:
  void Record(TEditKind kind, size_t at, const std::u16string& units) {
    recorder_.BeginEdit(TEditHeader{kind, PlaceOf(at)});
    recorder_.WriteText(units.data(), static_cast<int64_t>(units.size() * 2));
    recorder_.EndEdit();
  }
  void RecordOverwrite(size_t at, const std::u16string& old, const std::u16string& units) {
    recorder_.BeginEdit(TEditHeader{TEditKind::Overwrite, PlaceOf(at)});
    recorder_.WriteText(old.data(), static_cast<int64_t>(old.size() * 2));
    recorder_.WriteUnitCount(static_cast<int32_t>(old.size()));
    recorder_.WriteText(units.data(), static_cast<int64_t>(units.size() * 2));
    recorder_.WriteUnitCount(static_cast<int32_t>(units.size()));
    recorder_.EndEdit();
  }
  size_t CheckedIndex(const TEditPlace& place, int64_t units) const {
    const size_t at = IndexOf(place);
    if (at + static_cast<size_t>(units) > text_.size()) throw std::out_of_range("replayed edit beyond the text");
    return at;
  }
  // Through the document's reader callback, in pieces, as the document pulls text.
  static std::u16string ReadUnits(TEditTextRecorder& text, int64_t units) {
    std::u16string result(static_cast<size_t>(units), u'\0');
    auto* bytes = reinterpret_cast<char*>(result.data());
    for (int64_t done = 0, want = units * 2; done < want;) {
      const auto piece = static_cast<int32_t>(std::min<int64_t>(want - done, 333));
      const int32_t got = TEditTextRecorder::ReadTextProc(&text, bytes + done, piece);
      if (got != piece) throw std::runtime_error("recorded text ended early");
      done += got;
    }
    return result;
  }

  TEditTextRecorder& recorder_;
  std::u16string text_;
  size_t caret_ = 0;
};

}  // namespace qm::test
