// The source page's line marks: breakpoint and tracking markers, the line tracking of a debug
// session, the execution and jump lines, and what the number column draws per row.
#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "debug/session/BreakPointList.h"
#include "editor/control/MOXView.h"
#include "editor/control/MarkerList.h"
#include "editor/document/MOXDocument.h"
#include "editor/draw/MOXDrawParam.h"
#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageDebugSite.h"

namespace qm {
namespace {

// Hangs every breakpoint and tracked line of a source page on an editor marker and turns those
// markers back into lines, rows and drawing marks. records_ maps a marker to what it stands for;
// the marker's move and delete callbacks bring edits back into the breakpoints, the records and
// the tracking list. That list, filled when a debug session begins, translates line numbers of the
// loaded script into present rows. The execution line and the jump line are single marks shared by
// all pages, so showing one on a page takes it from the page that had it. RowMarks combines these
// sources for the number column.
TSourceLineMark currentLine;
TSourceLineMark jumpLine;

bool SessionActive() {
  // Without a debug site there is no session: tracking does not begin, and enabled breakpoints are
  // drawn as plain ones.
  TPageDebugSite* site = PageDebugSite();
  return site && site->SessionActive();
}

// The page's window shown, restored when minimised, and brought to the front.
void BringUp(TEditorWindow* window) {
  if (!window) return;
  auto* host = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  // Inside an MDI area the surrounding frame is what gets minimised and raised; a window without
  // such a frame stands for itself.
  QWidget* shown = host ? static_cast<QWidget*>(host) : window;
  if (shown->isMinimized()) shown->showNormal();
  if (host && host->mdiArea()) host->mdiArea()->setActiveSubWindow(host);
  shown->raise();
  // Reached from a tool window (messages, breakpoints): the keys go to the page from now on.
  shown->activateWindow();
}

}  // namespace

const TSourceLineMark& CurrentLine() { return currentLine; }
const TSourceLineMark& JumpLine() { return jumpLine; }

TMarkerList& TEditorFrame::Markers() { return MOXWindowEx1().GetMarkers(); }

int32_t TEditorFrame::RowOfLine(int32_t line) {
  TMOXDocument& document = MOXWindowEx1().Config().Kernel().Document();
  if (line < 1 || line > document.LogicalLineCount() + 1) return -1;
  return document.LineAfterLineEnds(line - 1);
}

int32_t TEditorFrame::LineOfRow(int32_t row) {
  return MOXWindowEx1().Config().Kernel().Document().LineEndsBefore(row) + 1;
}

void TEditorFrame::Repaint() { MOXWindowEx1().InvalidatePanes(); }

// Makes the marker together with its record, which records_ owns until MarkerDeleted or
// DeleteOwnMarkers drops it. The caller still has to fill in BreakPoint or Line, as only the kind,
// page and marker are set here.
TMarker* TEditorFrame::NewMarker(int32_t row, TMarkerRecord::TKind kind) {
  TMarker* marker = Markers().AddMarker(row);
  auto record = std::make_unique<TMarkerRecord>();
  record->Kind = kind;
  record->Page = this;
  record->Marker = marker;
  // The marker keeps the bare address of the record. It stays valid when the pointer moves into
  // records_ and when that map grows, since the record itself does not move.
  marker->SetValue(reinterpret_cast<intptr_t>(record.get()));
  marker->SetMoveHandler(&TEditorFrame::MarkerMoved, this);
  marker->SetDeleteHandler(&TEditorFrame::MarkerDeleted, this);
  records_.emplace(marker, std::move(record));
  return marker;
}

TEditorFrame::TMarkerRecord* TEditorFrame::RecordOf(TMarker* marker) const {
  const auto found = records_.find(marker);
  return found == records_.end() ? nullptr : found->second.get();
}

// A breakpoint follows its marker's line through the edits.
void TEditorFrame::MarkerMoved(void* data, TMarker& marker) {
  auto* page = static_cast<TEditorFrame*>(data);
  TMarkerRecord* record = page->RecordOf(&marker);
  // Tracking markers need nothing here, because MapLine reads the row from the marker itself. A
  // marker with a negative row has no line to pass on.
  if (!record || record->Kind != TMarkerRecord::mkBreakPoint || !record->BreakPoint || marker.GetLine() < 0) return;
  record->BreakPoint->SetLine(page->LineOfRow(marker.GetLine()));
}

// A breakpoint's marker takes its breakpoint along; a tracking marker leaves the tracking list.
void TEditorFrame::MarkerDeleted(void* data, TMarker& marker) {
  auto* page = static_cast<TEditorFrame*>(data);
  const auto found = page->records_.find(&marker);
  if (found == page->records_.end()) return;
  // The record leaves the map before the breakpoint is deleted, so a lookup made during that
  // deletion no longer finds this marker.
  const std::unique_ptr<TMarkerRecord> record = std::move(found->second);
  page->records_.erase(found);
  if (record->Kind == TMarkerRecord::mkBreakPoint) {
    // A null breakpoint was detached or released earlier, and then the marker goes alone.
    if (record->BreakPoint)
      if (TPageDebugSite* site = PageDebugSite()) site->DeleteBreakPoint(record->BreakPoint);
    return;
  }
  auto& list = page->trackingList_;
  // The list is sorted by loaded line, so the line alone finds the entry; the marker is compared
  // as well before the entry is erased.
  const auto entry = std::lower_bound(list.begin(), list.end(), std::make_pair(record->Line, static_cast<TMarker*>(nullptr)),
                                      [](const auto& a, const auto& b) { return a.first < b.first; });
  if (entry != list.end() && entry->second == &marker) list.erase(entry);
}

// Works on a copy of the keys, because a deletion runs MarkerDeleted, which erases from records_
// and would upset a loop over the map. Breakpoints still linked are deleted with their markers, so
// ReleaseBreakPoints has to run first where they are to stay.
void TEditorFrame::DeleteOwnMarkers() {
  std::vector<TMarker*> markers;
  markers.reserve(records_.size());
  for (const auto& [marker, record] : records_) markers.push_back(marker);
  for (TMarker* marker : markers)
    if (records_.count(marker)) Markers().DeleteMarker(marker);
  records_.clear();
}

// Several markers can share a row, for example a breakpoint and a tracking marker, so the row's
// item is searched for the first one of the wanted kind. Markers without a record on this page are
// passed over.
TEditorFrame::TMarkerRecord* TEditorFrame::TrackingAt(int32_t row) {
  const int32_t index = Markers().IndexOfLine(row);
  if (index < 0) return nullptr;
  TMarkerItem* item = Markers().GetItem(index);
  // The item keeps its own reading position, which an earlier walk may have left anywhere.
  item->Rewind();
  while (TMarker* marker = item->NextMarker())
    if (TMarkerRecord* record = RecordOf(marker); record && record->Kind == TMarkerRecord::mkTracking) return record;
  return nullptr;
}

// The same walk for breakpoints. If several share the row, the first one found stands for it, both
// in drawing and for a click.
TEditorFrame::TMarkerRecord* TEditorFrame::BreakPointRecordAt(int32_t row) {
  const int32_t index = Markers().IndexOfLine(row);
  if (index < 0) return nullptr;
  TMarkerItem* item = Markers().GetItem(index);
  item->Rewind();
  while (TMarker* marker = item->NextMarker())
    if (TMarkerRecord* record = RecordOf(marker); record && record->Kind == TMarkerRecord::mkBreakPoint) return record;
  return nullptr;
}

TBreakPoint* TEditorFrame::BreakPointAtRow(int32_t row) {
  TMarkerRecord* record = BreakPointRecordAt(row);
  return record ? record->BreakPoint : nullptr;
}

// Creates the marker first, because the site receives it together with the new breakpoint, and
// links the record afterwards. If the site returns none, the marker is removed again; its record
// holds no breakpoint then, so MarkerDeleted deletes nothing else.
TBreakPoint* TEditorFrame::AddBreakPointAtLine(int32_t line) {
  const int32_t row = RowOfLine(line);
  if (row < 0) return nullptr;
  TPageDebugSite* site = PageDebugSite();
  if (!site) return nullptr;
  TMarkerRecord* tracking = TrackingAt(row);
  TMarker* marker = NewMarker(row, TMarkerRecord::mkBreakPoint);
  TBreakPoint* point = site->AddBreakPoint(GetFileName(), line, marker, tracking ? tracking->Line : 0);
  if (TMarkerRecord* record = RecordOf(marker)) record->BreakPoint = point;
  if (!point) Markers().DeleteMarker(marker);
  Repaint();
  return point;
}

// Searches the records one by one, as the map is keyed by marker. Null is refused first, since it
// would otherwise match a released record.
TMarker* TEditorFrame::BreakPointMarker(const TBreakPoint* breakPoint) const {
  if (!breakPoint) return nullptr;
  for (const auto& [marker, record] : records_)
    if (record->Kind == TMarkerRecord::mkBreakPoint && record->BreakPoint == breakPoint) return marker;
  return nullptr;
}

// The deletion reaches the site through MarkerDeleted, so the caller must treat the breakpoint as
// gone after true.
bool TEditorFrame::DeleteBreakPointMarker(const TBreakPoint* breakPoint) {
  TMarker* marker = BreakPointMarker(breakPoint);
  if (!marker) return false;
  Markers().DeleteMarker(marker);
  Repaint();
  return true;
}

bool TEditorFrame::DetachBreakPointMarker(const TBreakPoint* breakPoint) {
  TMarker* marker = BreakPointMarker(breakPoint);
  if (!marker) return false;
  // Without its breakpoint the marker's removal takes nothing else along.
  RecordOf(marker)->BreakPoint = nullptr;
  Markers().DeleteMarker(marker);
  Repaint();
  return true;
}

int32_t TEditorFrame::MappedLine(int32_t line) {
  const int32_t row = MapLine(line);
  return row < 0 ? -1 : LineOfRow(row);
}

// Links an existing breakpoint from the page's side only: unlike AddBreakPointAtLine, it tells the
// site nothing about the marker. The row is checked before the marker is made, so a refused call
// leaves nothing behind.
void TEditorFrame::LinkBreakPoint(TBreakPoint* breakPoint, int32_t line) {
  const int32_t row = RowOfLine(line);
  if (!breakPoint || row < 0) return;
  TMarker* marker = NewMarker(row, TMarkerRecord::mkBreakPoint);
  RecordOf(marker)->BreakPoint = breakPoint;
}

// Cuts the link on both sides, the site's first. The markers and their records stay, but with a
// null breakpoint their later deletion leaves the breakpoints alone.
void TEditorFrame::ReleaseBreakPoints() {
  TPageDebugSite* site = PageDebugSite();
  for (auto& [marker, record] : records_) {
    if (record->Kind != TMarkerRecord::mkBreakPoint || !record->BreakPoint) continue;
    if (site) site->ReleaseMarker(record->BreakPoint);
    record->BreakPoint = nullptr;
  }
}

void TEditorFrame::ToggleBreakPoint(int32_t row) {
  ClearJumpLine(this);
  TMOXDocument& document = MOXWindowEx1().Config().Kernel().Document();
  if (row < 0 || row >= document.LineCount()) return;
  MoveCaretToRow(row);
  if (TMarkerRecord* record = BreakPointRecordAt(row)) {
    // MarkerDeleted has the site delete the breakpoint, so nothing more is to do here than
    // repaint.
    Markers().DeleteMarker(record->Marker);
    Repaint();
    return;
  }
  // Going through the line number puts the breakpoint on the first row of the logical line, even
  // when a continued row was clicked.
  AddBreakPointAtLine(LineOfRow(row));
}

void TEditorFrame::MoveCaretToRow(int32_t row) {
  TMOXView* view = MOXWindowEx1().GetActiveView();
  if (!view) return;
  TLinePosition pos{row, 0};
  MOXWindowEx1().Config().Kernel().Document().ClampPosition(pos);
  view->Controler().MoveCaretTo(pos, false);
}

void TEditorFrame::GetCaretPosition(std::string& fileName, int32_t& line) {
  fileName = GetFileName();
  TMOXView* view = MOXWindowEx1().GetActiveView();
  line = view ? LineOfRow(view->Controler().Caret().Index) : 1;
}

std::u16string TEditorFrame::GetSelectedLineText() {
  TMOXView* view = MOXWindowEx1().GetActiveView();
  if (!view) return {};
  TMOXSelectionInfo info;
  view->GetSelection(info);
  if (info.Mode != TSelectionMode::Stream || info.SelStart.Index != info.SelEnd.Index) return {};
  TMOXDocument& document = MOXWindowEx1().Config().Kernel().Document();
  // Taken in 64 bits, so the difference of two offsets cannot overflow.
  const int64_t length = std::abs(int64_t{info.SelEnd.Offset} - info.SelStart.Offset);
  std::u16string text(static_cast<size_t>(length), u'\0');
  // A selection made backwards has its start behind its end: offsets 12 and 5 become the range 5
  // to 12, seven characters long.
  const TLinePosition start = info.SelStart.Offset <= info.SelEnd.Offset ? info.SelStart : info.SelEnd;
  const TLinePosition end = info.SelStart.Offset <= info.SelEnd.Offset ? info.SelEnd : info.SelStart;
  // GetText returns how much it wrote, and the string is cut to that.
  text.resize(static_cast<size_t>(document.GetText(start, end, text.data(), length)));
  return text;
}

void TEditorFrame::ShowMarker(TMarker* marker) {
  if (!marker || marker->GetLine() < 0) return;
  MoveCaretToRow(marker->GetLine());
  if (TMOXView* view = MOXWindowEx1().GetActiveView()) view->ScrollToCaret();
  BringUp(Window());
  ShowPage(true);
  FocusEditor();
}

// Takes the text as it stands now for the loaded script and puts a marker on the first row of each
// logical line. It has to run before edits that the debugger does not know of. A second call
// during tracking changes nothing.
void TEditorFrame::BeginLineTracking() {
  if (lineTracking_ || !SessionActive()) return;
  lineTracking_ = true;
  TMOXDocument& document = MOXWindowEx1().Config().Kernel().Document();
  trackingList_.clear();
  int32_t line = 1;
  bool startsLine = true;
  for (int32_t row = 0; row < document.LineCount(); ++row) {
    if (startsLine) {
      TMarker* marker = NewMarker(row, TMarkerRecord::mkTracking);
      RecordOf(marker)->Line = line;
      // Lines are appended in rising order, which keeps the list sorted for the binary searches in
      // MapLine and MarkerDeleted.
      trackingList_.emplace_back(line, marker);
      ++line;
    }
    const TLineRecord* record = document.GetLineRecord(row);
    startsLine = !record || record->EndKind != kEndContinued;
  }
  Repaint();
}

void TEditorFrame::EndLineTracking() {
  if (lineTracking_) {
    lineTracking_ = false;
    // Copied: each deletion takes its entry out of the list.
    const std::vector<std::pair<int32_t, TMarker*>> entries = trackingList_;
    for (const auto& [line, marker] : entries)
      if (records_.count(marker)) Markers().DeleteMarker(marker);
    trackingList_.clear();
  }
  // Reset even when no tracking was running, so the executable dots go with the session.
  scriptLoaded_ = false;
  Repaint();
}

int32_t TEditorFrame::MapLine(int32_t line) {
  if (!lineTracking_) return RowOfLine(line);
  const auto entry = std::lower_bound(trackingList_.begin(), trackingList_.end(), line,
                                      [](const auto& a, int32_t value) { return a.first < value; });
  if (entry == trackingList_.end() || entry->first != line) return -1;
  return entry->second->GetLine();
}

void TEditorFrame::SetScriptLoaded(bool value) {
  if (value == scriptLoaded_) return;
  scriptLoaded_ = value;
  Repaint();
}

// Later choices replace earlier ones: the execution line wins over the jump line, and a
// breakpoint's colour over both. Current stays set beside a breakpoint, so the arrow is still
// drawn there.
TSourceRowMarks TEditorFrame::RowMarks(int32_t row) {
  TSourceRowMarks marks;
  if (jumpLine.Page == this && jumpLine.Row == row) marks.Mark = kMarkJumpLine;
  if (currentLine.Page == this && currentLine.Row == row) {
    marks.Mark = kMarkExecutionLine;
    marks.Current = true;
  }
  const bool tracked = lineTracking_ && TrackingAt(row);
  if (TMarkerRecord* record = BreakPointRecordAt(row)) {
    marks.BreakPoint = true;
    // Disabled comes first, whatever the session does. An enabled breakpoint is plain without a
    // session; during one it needs a loaded script and a tracking marker on its row, else it shows
    // as unreachable.
    if (record->BreakPoint && !record->BreakPoint->Enabled())
      marks.Mark = kMarkDisabledBreakPoint;
    else if (!SessionActive() || (scriptLoaded_ && tracked))
      marks.Mark = kMarkBreakPoint;
    else
      marks.Mark = kMarkUnreachableBreakPoint;
  } else if (scriptLoaded_ && tracked) {
    marks.Executable = true;
  }
  return marks;
}

// DrawRow is not told its row, so it counts up from the index noted here. This holds as long as
// rows are drawn one after another from that index.
void TEditorFrame::BeginDraw(TObject*, TMOXView&, int32_t index, int32_t) { drawRow_ = index; }

void TEditorFrame::DrawRow(TObject*, TMOXView&, const TMOXDrawParam& param) {
  const TSourceRowMarks marks = RowMarks(drawRow_++);
  // Starts from the present marks, so that settings other than these three stay as they are.
  TProgNumberMarks shown = NumberDraw().Marks();
  shown.Arrow.Show = marks.Current;
  shown.LargeDot.Show = marks.BreakPoint;
  shown.SmallDot.Show = marks.Executable;
  NumberDraw().SetMarks(shown);
  if (marks.Mark <= 0) return;
  // The row's characters take the mark's colours; the attributes are the controller's to change.
  TMOXDrawParam row = param;
  SetDrawParamPalette(row, static_cast<uint8_t>(marks.Mark));
}

void TEditorFrame::ShowDebugLine(TEditorFrame* page, int32_t line) {
  if (!page) return;
  // Kept as the loaded line and not as a row, so that FollowDebugLine can map it again after an
  // edit.
  page->debugLine_ = line;
  const int32_t row = page->MapLine(line);
  if (row < 0) {
    ClearDebugLine();
    return;
  }
  // The page that loses the mark is repainted too, or its old arrow would stay visible.
  if (currentLine.Page && currentLine.Page != page) currentLine.Page->Repaint();
  page->showingMark_ = true;
  page->MoveCaretToRow(row);
  currentLine = {page, row};
  if (TMOXView* view = page->MOXWindowEx1().GetActiveView()) view->ScrollToCaret();
  page->Repaint();
  BringUp(page->Window());
  page->ShowPage(true);
  page->showingMark_ = false;
}

// Writes only the row and leaves the page of the mark as it is, so it is meant for the page that
// holds the execution line. If the statement's line was deleted, the mark is cleared.
void TEditorFrame::FollowDebugLine() {
  const int32_t row = MapLine(debugLine_);
  if (row < 0) {
    ClearDebugLine();
    return;
  }
  if (row != currentLine.Row) Repaint();
  currentLine.Row = row;
}

void TEditorFrame::ClearDebugLine() {
  // Asked for while the page is still known; the next line forgets it.
  if (currentLine.Page) currentLine.Page->Repaint();
  currentLine = {};
}

// Takes a row of the present text, not a loaded line, so nothing is mapped. A row outside the
// document clears the jump line on whatever page holds it.
void TEditorFrame::ShowJumpLine(TEditorFrame* page, int32_t row) {
  if (!page) return;
  TMOXDocument& document = page->MOXWindowEx1().Config().Kernel().Document();
  if (row < 0 || row >= document.LineCount()) {
    ClearJumpLine(nullptr);
    return;
  }
  if (jumpLine.Page && jumpLine.Page != page) jumpLine.Page->Repaint();
  page->showingMark_ = true;
  page->MoveCaretToRow(row);
  jumpLine = {page, row};
  if (TMOXView* view = page->MOXWindowEx1().GetActiveView()) view->ScrollToCaret();
  page->Repaint();
  BringUp(page->Window());
  page->ShowPage(true);
  page->showingMark_ = false;
}

void TEditorFrame::ClearJumpLine(TEditorFrame* page) {
  // Lets a page clear its own mark without touching one that has moved to another page.
  if (page && jumpLine.Page != page) return;
  if (jumpLine.Page) jumpLine.Page->Repaint();
  jumpLine = {};
}

}  // namespace qm
