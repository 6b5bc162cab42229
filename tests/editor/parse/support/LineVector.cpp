// Line records in a plain vector, driven like the document drives a parser package.
#include "tests/editor/parse/support/LineVector.h"

#include <algorithm>

#include "editor/parse/ContinuedToken.h"

namespace qm::test {

// Keeps lines as two parallel vectors, texts and records, and takes them through a parser package.
// SplitLines and AddLine build the rows, and Repoint then ties each record to its text. Analyze
// stores start states and token words in the records, which ParseLine later reads to produce the
// runs of one line. Replace edits both vectors and analyses again from a line where parsing can
// restart. WholePassRuns gives the runs of the same text parsed in one piece, for comparison.
std::vector<std::pair<std::u16string, TLineEndKind>> SplitLines(std::u16string_view text) {
  std::vector<std::pair<std::u16string, TLineEndKind>> lines;
  std::u16string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch != u'\n' && ch != u'\r') {
      line += ch;
      continue;
    }
    TLineEndKind kind = ch == u'\n' ? kEndLF : kEndCR;
    // Two different line-end characters in a row form one line end, two equal ones form two: CR LF
    // ends one line, while LF LF ends a line and then an empty one.
    if (i + 1 < text.size() && (text[i + 1] == u'\n' || text[i + 1] == u'\r') && text[i + 1] != ch) {
      kind = ch == u'\n' ? kEndLFCR : kEndCRLF;
      ++i;
    }
    lines.emplace_back(std::move(line), kind);
    // A moved-from string has an unspecified value, so it is emptied before the next line is
    // gathered.
    line.clear();
  }
  // Added even when empty, so "a" with an LF gives two lines and an empty text gives one.
  lines.emplace_back(std::move(line), kEndOfDocument);
  return lines;
}

TLineVector::TLineVector(std::u16string_view text, int32_t wrapWidth) : wrapWidth_(wrapWidth) {
  for (auto& [line, kind] : SplitLines(text)) AddLine(std::move(line), kind);
  // Done once all rows are in, because growth of texts_ can move the strings and leave earlier
  // pointers stale.
  Repoint();
}

void TLineVector::AddLine(std::u16string text, TLineEndKind endKind) {
  // A record holds at most 65,535 characters.
  const size_t width = wrapWidth_ > 0 ? static_cast<size_t>(wrapWidth_) : 0xFFFF;
  size_t from = 0;
  // The comparison is strict, so a text that fits exactly is not followed by an empty row: six
  // characters at width 3 give one continued row and a last row of three with the real end kind.
  for (; text.size() - from > width; from += width) {
    texts_.push_back(text.substr(from, width));
    records_.push_back(TLineRecord{});
    records_.back().EndKind = kEndContinued;
  }
  text.erase(0, from);
  texts_.push_back(std::move(text));
  records_.push_back(TLineRecord{});
  records_.back().EndKind = endKind;
}

void TLineVector::Repoint() {
  for (size_t i = 0; i < records_.size(); ++i) {
    records_[i].Text = texts_[i].data();
    records_[i].Length = static_cast<uint16_t>(texts_[i].size());
  }
}

std::u16string TLineVector::FullText(int32_t index) const {
  const TLineRecord& record = Record(index);
  std::u16string text = texts_[static_cast<size_t>(index)];
  if (kLineEndText[record.EndKind] != nullptr) text += kLineEndText[record.EndKind];
  return text;
}

// Static, with the vector passed as self, to fit the callback's plain function form. The lambda
// hands out writable records, so a completed token can be stored in lines before the current one.
void TLineVector::TokenCompleted(void* self, int32_t startLine, int32_t startColumn, int32_t skip, int32_t length,
                                 uint32_t runWord) {
  auto& lines = *static_cast<TLineVector*>(self);
  WriteContinuedToken([&](int32_t i) -> TLineRecord& { return lines.Record(i); }, lines.Count(), startLine, startColumn,
                      skip, length, runWord);
}

int32_t TLineVector::Analyze(TParserPackage& package, int32_t first, int32_t count, uint32_t startWord) {
  package.Select();
  TTokenParseProcesser& processer = package.Processer();
  processer.SetTokenCallback(TTokenCallback(this, &TLineVector::TokenCompleted));
  first = std::clamp(first, 0, Count() - 1);
  count = std::clamp(count, 0, Count() - first);
  processer.BeginParse(first, startWord);
  int32_t line = first;
  for (; line < first + count; ++line) processer.AnalyzeLine(Record(line));
  // The default re-parse test of the document's package.
  for (; line < Count(); ++line) {
    const TLineRecord& record = Record(line);
    const uint32_t word = processer.CurrentWord();
    // Stopping is allowed where the stored line does not begin inside a token, its start state
    // equals the one just reached, and the low 16 bits of the current word are 0, meaning no token
    // is carried into the line.
    const bool need = (record.TokenWord & kContinuedTokenBit) != 0 ||
                      (record.StartState == RunState(word) ? (word & 0xFFFF) != 0 : true);
    if (!need) break;
    processer.AnalyzeLine(Record(line));
  }
  // Clears the callback so that the processer does not keep a pointer to this vector.
  processer.SetTokenCallback(TTokenCallback());
  return line - first;
}

void TLineVector::Replace(TParserPackage& package, int32_t first, int32_t oldCount,
                          const std::vector<std::u16string>& newLines) {
  int32_t index = first;
  int32_t count = oldCount;
  // An edit inside a token can change how the token is read from its beginning, so the start moves
  // back to a line that does not begin inside one.
  while (index >= 1 && (Record(index).TokenWord & kContinuedTokenBit) != 0) {
    --index;
    ++count;
  }
  // Read before the erase, since the line at index may itself be among those replaced.
  const uint32_t startWord = StartWord(index);
  const bool replacesLast = first + oldCount >= Count();
  texts_.erase(texts_.begin() + first, texts_.begin() + first + oldCount);
  records_.erase(records_.begin() + first, records_.begin() + first + oldCount);
  std::vector<TLineRecord> added(newLines.size());
  for (auto& record : added) record.EndKind = kEndLF;
  if (replacesLast && !added.empty()) added.back().EndKind = kEndOfDocument;
  texts_.insert(texts_.begin() + first, newLines.begin(), newLines.end());
  records_.insert(records_.begin() + first, added.begin(), added.end());
  Repoint();
  // Count covers the widened lines plus the new ones: replacing 2 lines by 3 after widening by one
  // gives 3 + 3 - 2 = 4.
  count += static_cast<int32_t>(newLines.size()) - oldCount;
  Analyze(package, index, count, startWord);
}

std::vector<TTokenRun> TLineVector::ParseLine(TParserPackage& package, int32_t index) const {
  package.Select();
  const TLineRecord& record = Record(index);
  std::vector<TTokenRun> runs(static_cast<size_t>(RunCapacityFor(record)));
  const uint32_t next = index + 1 < Count() ? StartWord(index + 1) : 0;
  char16_t previous = 0;
  // The character before matters across a wrap, where no line end separates the rows: if 1ab is
  // cut after the 1, the second row must still know that a digit precedes it. After a real line
  // end, previous stays 0.
  if (index > 0 && Record(index - 1).EndKind == kEndContinued && Record(index - 1).Length > 0)
    previous = Record(index - 1).Text[Record(index - 1).Length - 1];
  const int32_t count =
      package.Processer().ParseLine(record, next, runs.data(), static_cast<int32_t>(runs.size()), previous);
  runs.resize(static_cast<size_t>(count));
  return runs;
}

// The text goes into one record, line ends included, so it may have at most 65,535 characters and
// lineLengths must count the line ends too.
std::vector<std::vector<TTokenRun>> WholePassRuns(TParserPackage& package, std::u16string_view text,
                                                  const std::vector<int32_t>& lineLengths) {
  package.Select();
  TLineRecord record;
  std::u16string copy(text);
  record.Text = copy.data();
  record.Length = static_cast<uint16_t>(copy.size());
  record.EndKind = kEndOfDocument;
  record.StartState = 0;
  std::vector<TTokenRun> runs(copy.size() + 1);
  runs.resize(static_cast<size_t>(package.Processer().ParseLine(record, 0, runs.data(), static_cast<int32_t>(runs.size()))));

  // Runs crossing a line end are cut there; empty runs carry no characters and are left out.
  std::vector<std::vector<TTokenRun>> lines(lineLengths.size());
  size_t line = 0;
  int32_t room = lineLengths.empty() ? 0 : lineLengths[0];
  for (TTokenRun run : runs) {
    while (run.Length > 0) {
      while (room == 0 && line + 1 < lineLengths.size()) room = lineLengths[++line];
      if (room == 0) break;
      // A run of 5 with room for 3 puts 3 in this line and leaves 2 for the next.
      const int32_t taken = std::min(run.Length, room);
      lines[line].push_back(TTokenRun{run.Word, taken});
      run.Length -= taken;
      room -= taken;
    }
  }
  return lines;
}

std::string RenderRuns(const std::vector<TTokenRun>& runs) {
  std::string text;
  for (const TTokenRun& run : runs) {
    if (!text.empty()) text += ' ';
    text += std::to_string(RunState(run.Word)) + "." + std::to_string(RunTokenId(run.Word)) + ":" + std::to_string(run.Length);
  }
  return text;
}

}  // namespace qm::test
