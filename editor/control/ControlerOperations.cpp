// The editing operations of a pane: typed and given text, replacing, the clipboard, tab and
// return, and the deletions. Each is one undo step.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editor/control/ClipTextLayout.h"
#include "editor/control/ControlerEditBracket.h"
#include "editor/control/DummyStreamer.h"
#include "editor/control/ReturnStyleText.h"
#include "editor/document/UnitsReader.h"

namespace qm {

namespace {

// The write routine CopyToClipboard hands to ReadText and WriteBox; data is the string that
// collects the bytes. A negative count appends nothing, yet is returned as it came.
int32_t AppendBytes(void* data, const void* buffer, int32_t count) {
  static_cast<std::string*>(data)->append(static_cast<const char*>(buffer), static_cast<size_t>(std::max(count, 0)));
  return count;
}

// Units of a line end of the given kind, or -1 for a kind that cannot be crossed.
int32_t LineEndUnits(TLineEndKind kind) {
  // The 1 for a continued row is only a stand-by, since such a row has no line end of its own: the
  // deletions replace it with the size of the neighbouring row's character. The end of the
  // document falls to the default, which stops a deletion there.
  switch (kind) {
    case kEndContinued:
    case kEndLF:
    case kEndCR: return 1;
    case kEndLFCR:
    case kEndCRLF: return 2;
    default: return -1;
  }
}

}  // namespace

bool TMOXControler::DeleteSelection() {
  // Refused before the bracket is opened, so a call that can do nothing starts no edit.
  if (!CanEdit() || selection_.Mode() == TSelectionMode::None) return false;
  TEditBracket bracket(*this);
  return DeleteSelectionRaw();
}

// Unlike typed text, this goes to the given position and leaves the selection undeleted, while
// still following the overwrite mode.
bool TMOXControler::InsertText(TLinePosition pos, const char16_t* text, int32_t length) {
  if (!CanEdit() || !text || length < 1) return false;
  TEditBracket bracket(*this);
  TUnitsReader reader(text, length);
  return InsertCore(pos, length, inputMode_ == TInputMode::Overwrite, &TUnitsReader::ReadProc, &reader);
}

bool TMOXControler::InsertChars(const char16_t* text, int32_t count) {
  if (!text || count < 1) return false;
  TUnitsReader reader(text, count);
  return InsertTyped(count, &TUnitsReader::ReadProc, &reader);
}

bool TMOXControler::InsertCharsFrom(int32_t count, TReadProc readProc, void* readData) {
  return InsertTyped(count, readProc, readData);
}

// The common path of InsertChars, InsertCharsFrom and, through them, InsertTab. The bracket spans
// both the removal of the selection and the insertion, which keeps them one undo step.
bool TMOXControler::InsertTyped(int32_t count, TReadProc readProc, void* readData) {
  if (!CanEdit() || count < 1 || !readProc) return false;
  TEditBracket bracket(*this);
  const bool hadSelection = DeleteSelectionRaw();
  // Typing over a selection has already replaced text, so it must not also overwrite the
  // characters behind it.
  const bool overwrite = !hadSelection && inputMode_ == TInputMode::Overwrite;
  // The caret is read only now, after the deletion may have moved it. A removed selection counts
  // as a change even if nothing could be inserted.
  return InsertCore(caret_, count, overwrite, readProc, readData) || hadSelection;
}

bool TMOXControler::ReplaceText(TLinePosition startPos, TLinePosition endPos, int32_t length, const char16_t* text) {
  // Null text is fine with length 0, which makes the call a plain deletion; a negative length is
  // turned down by ReplaceTextFrom.
  if (length > 0 && !text) return false;
  TUnitsReader reader(text, length);
  return ReplaceTextFrom(startPos, endPos, length, &TUnitsReader::ReadProc, &reader);
}

bool TMOXControler::ReplaceTextFrom(TLinePosition startPos, TLinePosition endPos, int32_t length, TReadProc readProc,
                                    void* readData) {
  if (!CanEdit() || length < 0 || (length > 0 && !readProc)) return false;
  TEditBracket bracket(*this);
  return ReplaceCore(startPos, endPos, length, readProc, readData);
}

bool TMOXControler::CopyToClipboard() {
  // Asks for CanOperate rather than CanEdit, because copying leaves the document alone.
  if (!CanOperate() || !clipboard_ || selection_.Mode() == TSelectionMode::None) return false;
  TLinePosition start, end;
  selection_.GetRange(start, end);
  TClipboardText data;
  if (selection_.Mode() == TSelectionMode::Box) {
    TBoxList list;
    // A box that covers no rows leaves the clipboard as it was but still reports success, so
    // CutToClipboard goes on to its deletion.
    if (BuildBoxList(start, end, list) == 0) return true;
    data.Box = true;
    WriteBox(list, &AppendBytes, &data.Bytes);
  } else {
    Doc().ReadText(start, end, &AppendBytes, &data.Bytes);
  }
  clipboard_->Put(data);
  return true;
}

// The order matters: a pane that cannot be edited leaves the clipboard untouched, and the
// selection is deleted only once the copy has succeeded.
bool TMOXControler::CutToClipboard() { return CanEdit() && CopyToClipboard() && DeleteSelection(); }

bool TMOXControler::PasteFromClipboard() {
  if (!CanEdit() || !clipboard_) return false;
  // Nothing changes until the offer is known to be usable.
  const std::optional<TClipboardText> offer = clipboard_->Take();
  // Fewer than two bytes cannot hold even one UTF-16 unit.
  if (!offer || offer->Bytes.size() < 2) return false;
  if (offer->Box) {
    // Decoded only as a test, with the rows thrown away; InsertClipboardText later passes the
    // original units to InsertBox.
    const std::optional<std::vector<std::u16string>> rows = DecodeRectText(offer->Bytes);
    if (!rows || rows->empty()) return false;
  }
  // The result is ignored because false may just mean that nothing was selected.
  DeleteSelection();
  return InsertClipboardText(*offer);
}

bool TMOXControler::InsertClipboardText(const TClipboardText& text) {
  TEditBracket bracket(*this);
  if (text.Box) {
    // The size is halved from bytes to units, which drops an odd last byte.
    TUnitsReader reader(reinterpret_cast<const char16_t*>(text.Bytes.data()), static_cast<int64_t>(text.Bytes.size() / 2));
    return InsertBox(caret_, &TUnitsReader::ReadProc, &reader);
  }
  const std::u16string units = DecodePlaneText(text.Bytes);
  TUnitsReader reader(units.data(), static_cast<int64_t>(units.size()));
  // The insertion counts in 32 bits, so a longer text is capped rather than wrapped to a negative
  // count.
  const auto count = static_cast<int32_t>(std::min<size_t>(units.size(), INT32_MAX));
  return InsertFromReader(caret_, count, false, &TUnitsReader::ReadProc, &reader);
}

bool TMOXControler::InsertTab() {
  if (!CanEdit()) return false;
  if (kernel_.Options.TabStyle == TWhiteSpaceStyle::wsTab) return InsertChars(u"\t", 1);
  const int32_t tabWidth = kernel_.TabWidth();
  const int32_t blank = kernel_.BlankWidth();
  if (tabWidth < 1 || blank < 1) return false;
  const int32_t x = Layout(caret_.Index).XOfOffset(caret_.Offset);
  // Blanks up to the next tab stop: with a tab width of 32, blanks of 8 and the caret at x = 40,
  // (32 - 8) / 8 gives 3. On a stop it is the full 4. A gap narrower than one blank gives 0, and
  // nothing is inserted.
  const int32_t n = (tabWidth - x % tabWidth) / blank;
  if (n < 1) return false;
  TDummyStreamer space(u' ');
  return InsertCharsFrom(n, &TDummyStreamer::ReadProc, &space);
}

bool TMOXControler::InsertReturnText(TLinePosition pos, bool fill) {
  const std::u16string lineEnd = ReturnStyleText(kernel_.GetReturnStyle());
  // Without fill, a caret beyond the row's end is pulled back to it; with fill, InsertCore
  // receives the offset as it stands.
  if (!fill) pos.Offset = std::min<int32_t>(pos.Offset, Row(pos.Index).Length);
  TUnitsReader reader(lineEnd.data(), static_cast<int64_t>(lineEnd.size()));
  return InsertCore(pos, static_cast<int32_t>(lineEnd.size()), false, &TUnitsReader::ReadProc, &reader);
}

// Return in overwrite mode changes no text: the caret goes to the start of the next row, and on
// the last row the call fails.
bool TMOXControler::OverwriteReturn() {
  if (caret_.Index >= LastRow()) return false;
  const TLinePosition target{caret_.Index + 1, 0};
  if (selection_.Mode() == TSelectionMode::None) {
    MoveCaretTo(target, false);
    return true;
  }
  BeginSelChange();
  FinishMotion(caret_, target, true, selection_.Mode() == TSelectionMode::Box);
  ScrollToCaret();
  EndSelChange();
  return true;
}

bool TMOXControler::InsertReturn() {
  if (!CanEdit()) return false;
  const TKernelOptions& options = kernel_.Options;
  if (inputMode_ == TInputMode::Overwrite && options.OverWriteReturn) return OverwriteReturn();
  TEditBracket bracket(*this);
  // The selection goes first, since the row and caret that choose between the cases below must be
  // those left after it.
  DeleteSelectionRaw();
  const int32_t rowIndex = caret_.Index;
  const TRowText row = Row(rowIndex);
  bool inserted = false;
  if (!options.SaveEndSpace) {
    inserted = InsertReturnText(caret_, false);
  } else if (options.SmartReturn && row.Length == 0 && (rowIndex == 0 || Row(rowIndex - 1).EndKind != kEndContinued)) {
    // An empty row that does not continue the one above is broken at offset 0, even if the free
    // caret stands further right.
    inserted = InsertReturnText({rowIndex, 0}, false);
  } else if (options.AutoIndent && caret_.Offset <= row.Length && OnlyBlanks(row, caret_.Offset)) {
    // The row, its indentation included, moves down unchanged.
    const int32_t offset = caret_.Offset;
    inserted = InsertReturnText({rowIndex, 0}, false);
    // With the caret at 4 before "foo" in a row indented by four blanks, the break goes in at
    // offset 0 and the caret is then moved 4 along the shifted row. The early return keeps
    // AutoIndentFill from indenting it a second time.
    if (inserted) MoveCaret(offset, 0, false, false);
    return inserted;
  } else {
    inserted = InsertReturnText(caret_, true);
  }
  if (inserted && options.AutoIndent) AutoIndentFill();
  return inserted;
}

// The ends come in either order: the backward deletions pass the earlier one first,
// DeleteForwardChar the later one.
bool TMOXControler::DeleteRange(TLinePosition from, TLinePosition to) {
  if (!CanEdit()) return false;
  TEditBracket bracket(*this);
  return DeleteStream(from, to);
}

bool TMOXControler::DeleteBackInRow(const TRowText& row) {
  TLinePosition target;
  if (kernel_.Options.BSUnindent && FindUnindentTarget(caret_, target)) return DeleteRange(target, caret_);
  // PrevCharOffset steps over a whole character, so a surrogate pair is not split.
  return DeleteRange({caret_.Index, PrevCharOffset(row, caret_.Offset)}, caret_);
}

bool TMOXControler::DeleteBackBeyondEnd(const TRowText& row) {
  TLinePosition target;
  if (kernel_.Options.BSUnindent && FindUnindentTarget(caret_, target)) {
    // A target still beyond the text needs only a caret move: in a row of length 10 with the caret
    // at 15 and the target at 12, the caret steps by -3. False tells the caller that no text
    // changed.
    if (target.Index == caret_.Index && target.Offset >= row.Length) {
      CaretStep(target.Offset - caret_.Offset, 0, false, false);
      return false;
    }
    // The deletion ends at the row's length and not at the caret, as there is no text between the
    // two.
    return DeleteRange(target, {caret_.Index, row.Length});
  }
  CaretStep(-1, 0, false, false);
  return false;
}

bool TMOXControler::DeleteBackChar() {
  if (!CanEdit()) return false;
  ClearSelection();
  const TRowText row = Row(caret_.Index);
  // From here the caret's place decides: beyond the text, within the row, or at its start, where
  // the row is joined to the one above.
  if (caret_.Offset > row.Length) return DeleteBackBeyondEnd(row);
  if (caret_.Offset > 0) return DeleteBackInRow(row);
  if (caret_.Index == 0) return false;
  const TRowText above = Row(caret_.Index - 1);
  int32_t units = LineEndUnits(above.EndKind);
  if (units < 0) return false;
  // A wrapped row's last character may be a pair.
  if (above.EndKind == kEndContinued) units = above.Length - PrevCharOffset(above, above.Length);
  // For a row above that ends in CR LF, units is 2, so both go together.
  return DeleteRange(Moved(caret_, -units), caret_);
}

bool TMOXControler::DeleteForwardChar() {
  if (!CanEdit()) return false;
  ClearSelection();
  const TRowText row = Row(caret_.Index);
  TLinePosition pos = caret_;
  int32_t units = 0;
  if (pos.Offset >= row.Length) {
    // A caret beyond the text acts from the row's end, so what is deleted is the line end or, in a
    // wrapped row, the first character of the row below.
    pos.Offset = row.Length;
    units = LineEndUnits(row.EndKind);
    if (units < 0) return false;
    if (row.EndKind == kEndContinued && pos.Index < LastRow()) {
      const TRowText below = Row(pos.Index + 1);
      units = NextCharOffset(below, 0);
    }
  } else {
    units = NextCharOffset(row, pos.Offset) - pos.Offset;
  }
  return DeleteRange(Moved(pos, units), pos);
}

bool TMOXControler::DeleteLine() {
  if (caret_.Index < 0 || caret_.Index > LastRow()) return false;
  // Works on the whole line, not one wrapped row. For a line on rows 4 to 6 with the caret in 5,
  // first is 4 and the loop passes over row 5 to stop at 6, deleting {4, 0} to {7, 0}.
  const int32_t first = FirstRowOfLine(caret_.Index);
  for (int32_t r = caret_.Index; r <= LastRow(); ++r) {
    const TRowText row = Row(r);
    if (row.EndKind == kEndContinued) continue;
    // Ending at the next row's start takes the line end along. The last line has no next row, so
    // only its text goes and the row before keeps its line end.
    const TLinePosition end = row.EndKind == kEndOfDocument || r == LastRow() ? TLinePosition{r, row.Length}
                                                                            : TLinePosition{r + 1, 0};
    return DeleteRange({first, 0}, end);
  }
  return false;
}

}  // namespace qm
