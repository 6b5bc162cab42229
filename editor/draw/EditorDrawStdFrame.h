// The text drawer's row walk: splits the row into runs of equal attribute words and calls one
// step per run kind, with the selection filled first or inverted last.
#pragma once

#include <cstdint>

#include "editor/draw/EditorDraw.h"

namespace qm {

class TEditorDrawStdFrame : public TEditorDraw {
public:
  void DrawRow(TMOXDrawParam& param) override;
  void DrawEmptyRow(TMOXDrawParam& param) override;

  bool InvertSelect() const { return invertSelect_; }
  bool FullSelect() const { return fullSelect_; }

protected:
  TEditorDrawStdFrame();

  virtual void DrawRunBack(TMOXDrawParam& param, int32_t start, bool selected, int32_t count) = 0;
  virtual void DrawText(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) = 0;
  virtual void DrawEOF(TMOXDrawParam& param, int32_t start, uint32_t attribute) = 0;
  virtual void DrawBreakLine(TMOXDrawParam& param) = 0;
  virtual void DrawLimitLine(TMOXDrawParam& param) = 0;
  virtual void DrawReturn(TMOXDrawParam& param, int32_t start, uint32_t attribute) = 0;
  virtual void DrawSpace(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) = 0;
  virtual void DrawTab(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) = 0;
  virtual void DrawWideSpace(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) = 0;
  virtual void InvertTail(TMOXDrawParam& param) = 0;
  virtual void FillTail(TMOXDrawParam& param) = 0;

  // The row's text area over the row height, where every step of the walk is clipped.
  static QRect TextArea(const TMOXDrawParam& param);
  static bool HasTail(const TMOXDrawParam& param) { return param.SelectLeft < param.SelectRight; }

  bool invertSelect_ = false;
  bool fullSelect_ = false;
  int32_t wrapWidth_ = 0;
  int32_t limitPosition_ = 0;

private:
  void DrawRuns(TMOXDrawParam& param);
  void DrawRunContent(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count);
  void CheckRow(const TMOXDrawParam& param) const;
};

}  // namespace qm
