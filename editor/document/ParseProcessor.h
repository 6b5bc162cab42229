// Cuts a stream of UTF-16 text into rows: lines end where the line-end style says, and with a
// wrap width long lines are broken by pixel width under the Japanese line-breaking rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/document/CharWidthSource.h"
#include "editor/document/MOXDef.h"
#include "editor/document/WordCollection.h"
#include "platform/rtl/Method.h"

namespace qm {

// The measures that the kernel derives from its font.
struct TParseLayout {
  TCharWidthSource* Widths = nullptr;  // not owned; without it lines are not wrapped by width
  int32_t WrapWidth = 0;               // pixels; 0 or less: lines are not wrapped by width
  int32_t CellWidth = 0;               // pixels of one column
  int32_t TabWidth = 0;                // pixels per tab stop; less than one cell counts as one cell
  int32_t ReturnWidth = 0;             // pixels of the line-end mark
  int32_t MaxChars = 4096;             // most UTF-16 units in one row; less than 1 counts as 1
};

// Receives every finished row (its UTF-16 units without the line-end characters) and returns the
// row's stored end kind, which the processor turns into CR LF or LF CR when the second character
// of the pair arrives. The reference must stay valid until the next row is reported.
using TRowSink = TMethod<TLineEndKind&(int32_t length, TLineEndKind endKind)>;

class TParseProcessor {
public:
  TParseProcessor() = default;
  // Deleted so the reference into the sink's last row has one holder.
  TParseProcessor(const TParseProcessor&) = delete;
  TParseProcessor& operator=(const TParseProcessor&) = delete;

  // The sets are not owned and must outlive their use here; nullptr means no set.
  void SetHangChars(const TWordCollection* set) { hangChars_ = set; }
  void SetHangEnabled(bool enabled) { hangEnabled_ = enabled; }
  void SetNoEndChars(const TWordCollection* set) { noEndChars_ = set; }
  void SetNoEndEnabled(bool enabled) { noEndEnabled_ = enabled; }
  // Breaks wrapped rows after their last blank.
  void SetWordWrap(bool enabled) { wordWrap_ = enabled; }
  void SetReturnStyle(TReturnStyle style) { returnStyle_ = style; }
  // The line-end mark may stand past the margin, so no room is reserved for it.
  void SetReturnWrap(bool enabled) { returnWrap_ = enabled; }
  void SetLayout(const TParseLayout& layout);

  const TWordCollection* GetHangChars() const { return hangChars_; }
  bool GetHangEnabled() const { return hangEnabled_; }
  const TWordCollection* GetNoEndChars() const { return noEndChars_; }
  bool GetNoEndEnabled() const { return noEndEnabled_; }
  bool GetWordWrap() const { return wordWrap_; }
  TReturnStyle GetReturnStyle() const { return returnStyle_; }
  bool GetReturnWrap() const { return returnWrap_; }
  const TParseLayout& GetLayout() const { return layout_; }

  // False when the flag is off or no set is given.
  bool IsHangChar(char16_t ch) const { return hangEnabled_ && hangChars_ && hangChars_->IsWordChar(ch); }
  bool IsNoEndChar(char16_t ch) const { return noEndEnabled_ && noEndChars_ && noEndChars_->IsWordChar(ch); }

  // Starts a run of text at the start of a row, with every counter cleared.
  void Begin(TRowSink sink);
  // Places every unit; a text may come in pieces of any size, a CR LF split between two included.
  void Feed(std::u16string_view text);
  // The next unit fed is not joined to the CR or LF that ended a line just before it: the two
  // were line ends of their own before a rebuild.
  void KeepLineEndsApart() { lastLineEnd_ = 0; }
  // At the end of the document reports the last row with that end kind. Otherwise the text ended
  // with its line end; units still waiting (only when the text and the style disagree) are
  // reported as a wrapped row so that none is lost.
  void Finish(TLineEndKind endKind);
  void End();

  // The line ends met since Begin; a CR LF or LF CR pair counts once.
  int32_t GetLineCount() const { return lineCount_; }

private:
  bool Wrapping() const { return wrapWidth_ > 0; }
  bool MayHang(char16_t ch) const;
  bool MustNotEndRow(char16_t ch) const;
  int64_t TabAdvance() const;
  int32_t MeasureChar(char16_t ch) const;

  // Returns where the run stopped: at a line end, a TAB, a full row or end.
  const char16_t* AppendPlainRun(const char16_t* p, const char16_t* end);
  // With wrapping: returns where the run stopped: at a line end, a TAB, a unit that would reach
  // the margin, a full row or end. Reading widths from a table it ends the lines whose line feed
  // comes after their row's units itself and goes on.
  const char16_t* AppendMeasuredRun(const char16_t* p, const char16_t* end);
  // AppendMeasuredRun with the widths read from the source's table in the same pass.
  const char16_t* AppendTableRun(const char16_t* p, const char16_t* end, const uint16_t* widths);
  // Notes the units [first, end) appended at once, pos_ already past them: the last blank among
  // them (nullptr for none) ends at blankPos.
  void NoteRun(const char16_t* first, const char16_t* end, const char16_t* lastBlank, int64_t blankPos,
               int64_t lastWidth);
  void PlaceChar(char16_t ch);
  void PlaceTab();
  void Append(char16_t ch, int64_t width);
  void BreakRow(int32_t keep, bool atBlank);
  void EndLine(TLineEndKind kind, char16_t ch);
  void Report(int32_t length, TLineEndKind kind);
  void ResetRow();

  // Settings.
  TParseLayout layout_;
  int64_t wrapWidth_ = 0;  // 0 when lines are not wrapped by width
  int64_t tabStep_ = 1;
  int64_t returnWidth_ = 0;
  int32_t maxChars_ = 4096;
  TReturnStyle returnStyle_ = TReturnStyle::rsCRLF;
  bool returnWrap_ = false;
  bool wordWrap_ = false;
  bool hangEnabled_ = false;
  bool noEndEnabled_ = false;
  const TWordCollection* hangChars_ = nullptr;
  const TWordCollection* noEndChars_ = nullptr;

  // The current row.
  int32_t count_ = 0;
  int64_t pos_ = 0;         // pixels
  int64_t lastWidth_ = 0;   // of the row's last unit
  char16_t lastChar_ = 0;   // the row's last unit, 0 in an empty row
  bool overflowed_ = false; // the row reaches past the margin and takes nothing more
  bool hasBlank_ = false;   // a blank or TAB is in the row
  int32_t afterBlank_ = 0;  // units after the last one
  int64_t blankPos_ = 0;    // pixels up to and including it

  // The run.
  TRowSink sink_;
  TLineEndKind* lastKind_ = nullptr;  // the end kind of the row reported last
  char16_t lastLineEnd_ = 0;          // the CR or LF that ended a line just before, else 0
  int32_t lineCount_ = 0;
};

}  // namespace qm
