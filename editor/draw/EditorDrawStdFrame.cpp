// The text drawer's row walk.
#include "editor/draw/EditorDrawStdFrame.h"

namespace qm {

// Walks one row from left to right, splits it into runs and hands each to the drawing step for its
// kind. The row is checked first, then everything is clipped to the text area. A selection is
// either filled before the runs or inverted after them, and that choice also decides how runs are
// split. Guide lines are slipped in between run backgrounds and run contents.
TEditorDrawStdFrame::TEditorDrawStdFrame() {
  KeepByte(TKernelInfo::InvertSelect, invertSelect_);
  KeepByte(TKernelInfo::FullSelect, fullSelect_);
  KeepInt(TKernelInfo::WrapWidth, wrapWidth_);
  KeepInt(TKernelInfo::LimitPosition, limitPosition_);
}

QRect TEditorDrawStdFrame::TextArea(const TMOXDrawParam& param) {
  return QRect(param.TextLeft, param.Y, param.TextRight - param.TextLeft, param.RowHeight);
}

// Must run before the clip scope, which dereferences the canvas. A row of zero characters may have
// null arrays.
void TEditorDrawStdFrame::CheckRow(const TMOXDrawParam& param) const {
  if (!Canvas()) throw EEditorDrawError("editor drawer has no canvas");
  if (param.Count < 0) throw EEditorDrawError::Fmt("row of %d characters", param.Count);
  if (param.Count > 0 && (!param.Text || !param.Attributes || !param.Offsets))
    throw EEditorDrawError::Fmt("row of %d characters without text, attributes or offsets", param.Count);
}

void TEditorDrawStdFrame::DrawEmptyRow(TMOXDrawParam& param) {
  CheckRow(param);
  TCanvasClipScope clip(*Canvas(), TextArea(param));
  DrawLimitLine(param);
  DrawBreakLine(param);
}

void TEditorDrawStdFrame::DrawRow(TMOXDrawParam& param) {
  CheckRow(param);
  TCanvasClipScope clip(*Canvas(), TextArea(param));
  if (!invertSelect_) {
    if (HasTail(param)) FillTail(param);
    DrawBreakLine(param);
  }
  if (param.Count > 0) {
    DrawRuns(param);
  } else if (!invertSelect_) {
    DrawLimitLine(param);
    DrawBreakLine(param);
  }
  // Comes last because inversion works on the finished pixels, text and guides included.
  if (invertSelect_ && HasTail(param)) InvertTail(param);
}

// Words A, A with the selected bit, A make three runs normally, but a single run of three when
// selections are inverted.
void TEditorDrawStdFrame::DrawRuns(TMOXDrawParam& param) {
  // Inverted selections are painted as unselected text first, so the selected bit splits no run.
  const uint32_t compared = invertSelect_ ? ~kDrawSelected : ~0u;
  bool limitDrawn = false, breakDrawn = false;
  int32_t start = 0;
  while (start < param.Count) {
    const uint32_t attribute = param.Attributes[start];
    int32_t end = start + 1;
    while (end < param.Count && (param.Attributes[end] & compared) == (attribute & compared)) ++end;
    const bool selected = !invertSelect_ && (attribute & kDrawSelected) != 0;
    if (end < param.Count) {
      DrawRunBack(param, start, selected, end - start);
      const int32_t x = param.Offsets[start];
      // A guide waits for a run starting to its right, so no later background can cover it, and
      // this run's text still goes on top. With the limit at 80 and runs at 0, 48 and 96, it is
      // drawn at 96, after that run's background.
      if (!limitDrawn && x > limitPosition_) {
        DrawLimitLine(param);
        limitDrawn = true;
      }
      if (!breakDrawn && x > wrapWidth_) {
        DrawBreakLine(param);
        breakDrawn = true;
      }
    } else {
      // The line-end marks paint their own cell.
      if ((attribute & kDrawKindMask) < static_cast<uint32_t>(TDrawKind::Return))
        DrawRunBack(param, start, selected, end - start);
      // The last run has no later background to wait for, so it draws whichever guides are still
      // due.
      if (!limitDrawn) DrawLimitLine(param);
      if (!breakDrawn) DrawBreakLine(param);
    }
    DrawRunContent(param, start, attribute, end - start);
    start = end;
  }
}

// Line-end kinds take no count because their mark is drawn once, at start. Kinds without a case of
// their own are drawn as text.
void TEditorDrawStdFrame::DrawRunContent(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) {
  switch (DrawKindOf(attribute)) {
    case TDrawKind::Tab: DrawTab(param, start, attribute, count); break;
    case TDrawKind::Space: DrawSpace(param, start, attribute, count); break;
    case TDrawKind::WideSpace: DrawWideSpace(param, start, attribute, count); break;
    case TDrawKind::Return: DrawReturn(param, start, attribute); break;
    case TDrawKind::EndOfFile: DrawEOF(param, start, attribute); break;
    default: DrawText(param, start, attribute, count); break;
  }
}

}  // namespace qm
