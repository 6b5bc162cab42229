// A two-column virtual list: every row has a name cell and a value cell divided at a split
// position the user drags, both drawn with edges, and one in-place editor control over the
// current row, which a derived list creates and gives back.
#pragma once

#include <cstdint>
#include <string>

#include <QPoint>
#include <QRect>

#include "ui/UnknownListBox.h"

class QWidget;

namespace qm {

class TStackListBox : public TUnknownListBox {
public:
  explicit TStackListBox(QWidget* parent = nullptr);
  ~TStackListBox() override;

  // The x position between the name cell and the value cell, kept within MinSize ..
  // client width - MinSize - 1 (MinSize wins in a narrow list).
  int32_t Spliter() const { return spliter_; }
  void SetSpliter(int32_t value);
  // The smallest width of either cell; at least 0.
  int32_t MinSize() const { return minSize_; }
  void SetMinSize(int32_t value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  bool SplitDragging() const { return splitDragging_; }
  // The in-place editor of the current row, or null.
  QWidget* Editor() const { return editor_; }
  // The rectangle the editor covers, in client coordinates.
  QRect EditorRect() const;
  // True within Spliter - 2 .. Spliter + 1, where a press drags the split.
  bool InSplitBand(int x) const;

protected:
  virtual void SpliterChanged() {}
  // Draws the texts of a row into its cells (inside their edges).
  virtual void DrawCells(TCanvas& canvas, int32_t index, const QRect& nameRect, TOwnerDrawState state,
                         const QRect& valueRect);
  // The derived list gives back the editor it created.
  virtual void DestroyEditor(QWidget* editor) = 0;
  // May leave editor null.
  virtual void CreateEditor(int32_t index, QWidget*& editor) = 0;
  virtual void GetTexts(int32_t index, std::string& name, std::string& value);
  // Sets ItemHeight from the font.
  virtual void UpdateItemHeight();

  void DrawItem(TCanvas& canvas, int32_t index, const QRect& rect, TOwnerDrawState state) override;
  void ItemChanged() override;
  void TopChanged() override;
  void ClientResized() override;
  void FontChanged() override;
  bool ClientLeftPress(QPoint point) override;
  void ClientMouseMove(QPoint point, Qt::MouseButtons buttons) override;
  void CaptureLost() override;
  void ChooseCursor(QPoint point) override;

  void focusInEvent(QFocusEvent* event) override;

  void PlaceEditor();
  // A derived list calls this from its destructor, while its editor can still be given back.
  void ReleaseEditor();
  // The next focus that arrives by Shift+Tab from inside the list passes on backwards.
  void PassBacktab() { passBacktab_ = true; }

private:
  void ApplySpliter();

  int32_t spliter_ = 0;
  int32_t minSize_ = 0;
  bool flat_ = false;
  bool splitDragging_ = false;
  bool passBacktab_ = false;
  QWidget* editor_ = nullptr;
};

// Draws one line of text in a cell: vertically centred, from the cell's left plus indent,
// clipped, and ending with "..." when it does not fit.
void DrawCellText(TCanvas& canvas, const QRect& cell, int indent, const std::string& text);

}  // namespace qm
