// The two-column list: cells and their edges, the split and its drag, and the editor that
// follows the current row.
#include "ui/StackListBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

#include "platform/gui/Canvas.h"
#include "platform/gui/Cursors.h"

namespace qm {

namespace {

// Takes right and bottom as exclusive edges, unlike QRect::right() and bottom(), which name the
// last pixel inside. Span(0, 0, 10, 5) is 10 wide and its right() is 9, so neighbouring cells can
// share one split coordinate without overlapping.
QRect Span(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// The editor's frame lies outside the row: 2 pixels left and right, 1 below and above, 2 above
// in the flat style.
constexpr int kEditorSides = 2;

}  // namespace

void DrawCellText(TCanvas& canvas, const QRect& cell, int indent, const std::string& text) {
  if (cell.isEmpty() || text.empty()) return;
  const QFontMetrics metrics(canvas.Font());
  // A cell narrower than the indent would give a negative width, so the room for the text stops at
  // 0.
  const QString shown =
      metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, std::max(0, cell.width() - indent));
  if (shown.isEmpty()) return;
  const int y = cell.top() + (cell.height() - metrics.height()) / 2;
  canvas.SetBkMode(TBkMode::Transparent);
  // The view points into the buffer of shown, which must therefore live until the call returns.
  canvas.TextOut(cell.left() + indent, y,
                 std::u16string_view(reinterpret_cast<const char16_t*>(shown.utf16()), static_cast<size_t>(shown.size())),
                 {}, ETO_CLIPPED, cell);
}

// Virtual calls in a constructor do not reach a derived class, and the qualified call makes that
// plain: a list that overrides UpdateItemHeight has to call its own version once it is
// constructed.
TStackListBox::TStackListBox(QWidget* parent) : TUnknownListBox(parent) {
  SetColor(clBtnFace);
  spliter_ = width() / 2;
  TStackListBox::UpdateItemHeight();
}

TStackListBox::~TStackListBox() = default;

// The upper limit is applied before the lower one, so MinSize wins when both cannot hold. With a
// client 100 wide and MinSize 30, 80 becomes 69; with a client 40 wide, 35 first becomes 9 and
// then 30. An unchanged result returns early, without calling the hook, moving the editor or
// repainting.
void TStackListBox::SetSpliter(int32_t value) {
  SyncSize();
  const int32_t width = ClientRect().width();
  if (value >= width - minSize_) value = width - minSize_ - 1;
  if (value < minSize_) value = minSize_;
  if (value == spliter_) return;
  spliter_ = value;
  SpliterChanged();
  PlaceEditor();
  Invalidate();
}

void TStackListBox::SetMinSize(int32_t value) {
  if (value < 0 || value == minSize_) return;
  minSize_ = value;
  ApplySpliter();
}

// Fits the current position to the limits again after the width or MinSize has changed. The fitted
// value replaces the old one, so a split pushed left by a narrow list does not move back when the
// list widens.
void TStackListBox::ApplySpliter() { SetSpliter(spliter_); }

void TStackListBox::SetFlat(bool value) {
  if (value == flat_) return;
  flat_ = value;
  UpdateItemHeight();
  PlaceEditor();
  Invalidate();
}

// The band is four pixels wide: a split at 100 accepts 98 to 101. The press and the cursor both
// ask here, so the cursor shows exactly where a drag can start.
bool TStackListBox::InSplitBand(int x) const { return x >= spliter_ - 2 && x <= spliter_ + 1; }

void TStackListBox::UpdateItemHeight() { SetItemHeight(QFontMetrics(font()).height()); }

// Stands in for lists that do not override it: both cells show the row's index.
void TStackListBox::GetTexts(int32_t index, std::string& name, std::string& value) {
  name = std::to_string(index);
  value = name;
}

// Picks one of four looks, from flat or not and current or not, and leaves in name and value the
// space inside the edges for DrawCells. The split is relative to the row, so s adds the row's
// left; r and b are exclusive, as Span expects.
void TStackListBox::DrawItem(TCanvas& canvas, int32_t index, const QRect& rect, TOwnerDrawState state) {
  const int l = rect.left(), t = rect.top(), r = l + rect.width(), b = t + rect.height();
  const int s = l + spliter_;
  const bool current = (state & odSelected) != 0;
  QRect name, value;
  // Edges leave the far corner of a side they do not draw; the row's colour shows there.
  canvas.FillRect(rect, Color());
  // The current row has no edge between its cells. Both stop one pixel above the bottom, where the
  // line is drawn across the whole row.
  if (flat_ && current) {
    name = Span(l, t, s, b - 1);
    value = Span(s, t, r, b - 1);
    canvas.FillRect(name, Color());
    canvas.FillRect(value, clWindow);
    canvas.DrawEdge(rect, BDR_SUNKENINNER, BF_BOTTOM);
  } else if (flat_) {
    // With BF_ADJUST, DrawEdge returns the rectangle that is left inside the edges, and the text
    // is laid out in that.
    name = canvas.DrawEdge(Span(l, t, s, b), BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM | BF_ADJUST);
    value = canvas.DrawEdge(Span(s, t, r, b), BDR_RAISEDINNER, BF_LEFT | BF_BOTTOM | BF_ADJUST);
  } else if (current) {
    name = Span(l, t + 1, s, b - 1);
    value = Span(s, t + 1, r, b - 1);
    canvas.FillRect(name, Color());
    canvas.FillRect(value, clWindow);
    if (index == ItemCount() - 1)
      canvas.DrawEdge(rect, BDR_SUNKENOUTER, BF_TOP | BF_BOTTOM);
    else
      canvas.DrawEdge(rect, BDR_SUNKENINNER, BF_TOP | BF_BOTTOM);
  } else {
    name = canvas.DrawEdge(Span(l, t, s, b), BDR_RAISEDINNER, BF_TOP | BF_RIGHT | BF_BOTTOM | BF_ADJUST);
    value = canvas.DrawEdge(Span(s, t, r, b), BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_BOTTOM | BF_ADJUST);
  }
  DrawCells(canvas, index, name, state, value);
}

void TStackListBox::DrawCells(TCanvas& canvas, int32_t index, const QRect& nameRect, TOwnerDrawState state,
                              const QRect& valueRect) {
  std::string name, value;
  GetTexts(index, name, value);
  canvas.SetNullBrush();
  canvas.SetTextColor(clWindowText);
  DrawCellText(canvas, nameRect, 1, name);
  // The selected row's value is left to the editor, which lies over the row. A derived list that
  // creates no editor for a row has to show that value itself.
  if (!(state & odSelected)) DrawCellText(canvas, valueRect, 2, value);
}

// A row at (0, 20), 200 wide and 16 high, gives (-2, 19, 204, 18), or (-2, 18, 204, 19) in the
// flat style. It needs a current row, which PlaceEditor checks before calling.
QRect TStackListBox::EditorRect() const {
  const QRect row = ItemRect(ItemIndex());
  const int above = flat_ ? 2 : 1;
  return QRect(row.left() - kEditorSides, row.top() - above, row.width() + 2 * kEditorSides, row.height() + above + 1);
}

void TStackListBox::PlaceEditor() {
  if (editor_ && ItemIndex() >= 0) editor_->setGeometry(EditorRect());
}

// Replaces the old row's editor with one for the new row and carries the focus across. Where the
// focus was has to be read first, because destroying the editor can move it.
void TStackListBox::ItemChanged() {
  const QWidget* focus = QApplication::focusWidget();
  bool focused;
  if (editor_) {
    focused = focus && (focus == editor_ || editor_->isAncestorOf(focus));
    QWidget* old = editor_;
    // Cleared before the focus moves and before DestroyEditor runs. Otherwise focusInEvent would
    // hand the focus straight back to the outgoing editor, and calls made during its destruction
    // would still find it.
    editor_ = nullptr;
    // The focus stays with the list while the editor may go away.
    if (focused && ItemIndex() < 0) setFocus(Qt::OtherFocusReason);
    DestroyEditor(old);
  } else {
    focused = focus == this;
  }
  if (ItemIndex() < 0) return;
  QWidget* editor = nullptr;
  CreateEditor(ItemIndex(), editor);
  if (!editor) return;
  editor_ = editor;
  // EditorRect is in client coordinates, so the editor must be a child of the client. Setting a
  // parent hides a widget, which is why show() comes afterwards.
  if (editor->parentWidget() != Client()) editor->setParent(Client());
  PlaceEditor();
  editor->show();
  if (focused) editor->setFocus(Qt::OtherFocusReason);
}

// DestroyEditor is pure virtual here, so this class's own destructor cannot do this work. A second
// call finds no editor and does nothing.
void TStackListBox::ReleaseEditor() {
  if (!editor_) return;
  QWidget* old = editor_;
  editor_ = nullptr;
  DestroyEditor(old);
}

void TStackListBox::TopChanged() { PlaceEditor(); }

// SetSpliter returns early when the split still fits, so the editor and the picture are refreshed
// here in any case.
void TStackListBox::ClientResized() {
  ApplySpliter();
  PlaceEditor();
  Invalidate();
}

void TStackListBox::FontChanged() { UpdateItemHeight(); }

bool TStackListBox::ClientLeftPress(QPoint point) {
  if (!InSplitBand(point.x())) return false;
  splitDragging_ = true;
  // With the mouse captured, the drag goes on when the pointer leaves the list. It ends in
  // CaptureLost, which clears the flag.
  CaptureMouse();
  return true;
}

void TStackListBox::ClientMouseMove(QPoint point, Qt::MouseButtons buttons) {
  if (splitDragging_) {
    // The inner max keeps the upper bound from falling below 0 in an empty client, since
    // std::clamp requires ordered bounds. SetSpliter then applies MinSize.
    SetSpliter(std::clamp(point.x(), 0, std::max(0, ClientRect().width() - 1)));
    return;
  }
  TUnknownListBox::ClientMouseMove(point, buttons);
}

void TStackListBox::CaptureLost() {
  splitDragging_ = false;
  TUnknownListBox::CaptureLost();
}

void TStackListBox::ChooseCursor(QPoint point) { ApplyCursor(Client(), InSplitBand(point.x()) ? crHSplit : crDefault); }

// Focus given to the list moves on to a visible editor. Shift+Tab out of the editor lands on the
// list first, so without the flag the list would return the focus and the user could never go
// backwards past it.
void TStackListBox::focusInEvent(QFocusEvent* event) {
  TUnknownListBox::focusInEvent(event);
  if (!editor_ || editor_->isHidden()) return;
  if (passBacktab_ && event->reason() == Qt::BacktabFocusReason) {
    // Shift+Tab left the editor for the list: go on to the control before the list.
    passBacktab_ = false;
    focusPreviousChild();
    return;
  }
  // Any other arrival drops the request, so it cannot divert a later Shift+Tab that comes from
  // outside.
  passBacktab_ = false;
  editor_->setFocus(event->reason());
}

}  // namespace qm
