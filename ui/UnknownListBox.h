// A virtual list: it holds only the number of its rows and asks a derived class to draw each
// visible one. It keeps a current row and a top row, a vertical scroll bar, selects by keys
// and mouse, and scrolls by itself while the mouse is held past its top or bottom edge.
#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "platform/gui/Color.h"
#include "platform/gui/KeyCodes.h"
#include "ui/ListAutoScroll.h"

namespace qm {

class TCanvas;
class TScrollBar;
class TListClient;

enum class TListBorderStyle : uint8_t { None, Single };

// How a row is drawn: the current row is selected, and focused while the list has the focus.
using TOwnerDrawState = uint32_t;
inline constexpr TOwnerDrawState odSelected = 0x1;
inline constexpr TOwnerDrawState odFocused = 0x10;

using TListKeyEvent = std::function<void(TVirtualKey& key, Qt::KeyboardModifiers shift)>;
using TListKeyPressEvent = std::function<void(char16_t& key)>;

class TUnknownListBox : public QWidget {
public:
  static constexpr uint32_t kAutoScrollTimerId = 0xFFFF;
  static constexpr uint32_t kAutoScrollIntervalMs = 100;
  static constexpr int32_t kDefaultItemHeight = 16;

  explicit TUnknownListBox(QWidget* parent = nullptr);
  ~TUnknownListBox() override;

  int32_t ItemCount() const { return itemCount_; }
  // A negative count or the same count is ignored. The current row stays when it still
  // exists, and the editor of a derived list is filled again from the owner's data: a change
  // of the count never commits an edit in progress (the owner commits before it changes its
  // rows).
  virtual void SetItemCount(int32_t value);
  // -1 for none.
  int32_t ItemIndex() const { return itemIndex_; }
  // Changes the row only when CommitEdit allows it; outside the rows means none.
  void SetItemIndex(int32_t value);
  int32_t TopIndex() const { return topIndex_; }
  void SetTopIndex(int32_t value);
  int32_t ItemHeight() const { return itemHeight_; }
  // Values below 1 are ignored.
  void SetItemHeight(int32_t value);
  TListBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TListBorderStyle style);
  // Rows always go through the client's backing image; kept for callers that set it.
  bool MiniDoubleBuffered() const { return miniDoubleBuffered_; }
  void SetMiniDoubleBuffered(bool value) { miniDoubleBuffered_ = value; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Whole rows that fit in the client area, and rows touched (one more when a part shows).
  int32_t WholeVisibleRows() const { return wholeRows_; }
  int32_t TouchedRows() const { return touchedRows_; }

  // The owner calls this after its data changed: the current row is shown again.
  void UpdateView();
  // Asked before the current row changes; true lets it change. The owner also calls it to
  // end an edit in progress before it changes its rows.
  virtual bool CommitEdit() { return true; }

  // The row at a point of the client area; -1 above or below the area. Below the last row
  // it is -1 when existing asks for a row that exists, else the last row.
  int32_t ItemAtPos(QPoint clientPoint, bool existing) const;
  // The row's rectangle in client coordinates (it may lie outside the area).
  QRect ItemRect(int32_t index) const;

  // The client area: the rows, inside the border and left of the scroll bar. Child controls
  // that belong to a row are children of it.
  QWidget* Client() const;
  QRect ClientRect() const;
  TScrollBar* VertScrollBar() const { return scrollBar_; }
  bool ScrollBarShown() const;
  // The scroll bar's requests (SB_* codes) move the top row.
  void Scroll(int code, int32_t trackPosition);
  bool AutoScrolling() const { return autoScrolling_; }

  // Paints the rows into the client's image and returns it.
  const QImage& PaintClient();

  // Key handling in the order the rows rely on: the events first, then the list's own keys.
  // A key cleared to 0 is done with. The in-place editor of a derived list sends its keys
  // here before it handles them itself.
  virtual void KeyDown(TVirtualKey& key, Qt::KeyboardModifiers shift);
  virtual void KeyPress(char16_t& key);
  virtual void KeyUp(TVirtualKey& key, Qt::KeyboardModifiers shift);

  // The mouse in client coordinates; the in-place editor passes presses on to these.
  void ClientMousePress(QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers);

  TListKeyEvent OnKeyDown;
  TListKeyPressEvent OnKeyPress;
  TListKeyEvent OnKeyUp;

protected:
  // After ItemIndex changed.
  virtual void ItemChanged() {}
  // After TopIndex changed.
  virtual void TopChanged() {}
  virtual void DrawItem(TCanvas& canvas, int32_t index, const QRect& rect, TOwnerDrawState state) = 0;
  // After the client area's size changed.
  virtual void ClientResized() {}
  virtual void FontChanged() {}
  // A left press with only the left button; true when the derived list took it.
  virtual bool ClientLeftPress(QPoint) { return false; }
  virtual void ClientMouseMove(QPoint point, Qt::MouseButtons buttons);
  virtual void ClientMouseRelease(QPoint point, Qt::MouseButton button);
  // The client lost the mouse capture.
  virtual void CaptureLost();
  // The pointer shape over the client area when no button is held.
  virtual void ChooseCursor(QPoint) {}

  bool HasFocusWithin() const;
  bool FocusInChild() const;
  void Invalidate();
  // Lays the list out again when its size changed while it was hidden.
  void SyncSize();
  // Captures the mouse for the client.
  void CaptureMouse();
  void ReleaseMouse();

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  friend class TListClient;

  int32_t ClampTop(int32_t value) const;
  void CountVisibleRows();
  void UpdateScrollBar();
  void LayOut();
  void StartAutoScroll();
  void StopAutoScroll();
  void AutoScrollStep();
  void PaintRows(TCanvas& canvas, const QRect& area);
  int BorderWidth() const;

  TListClient* client_ = nullptr;
  TScrollBar* scrollBar_ = nullptr;
  QImage image_;
  QSize laidOutSize_;
  QSize clientSize_;
  int32_t itemCount_ = 0;
  int32_t itemIndex_ = -1;
  int32_t topIndex_ = 0;
  int32_t itemHeight_ = kDefaultItemHeight;
  int32_t wholeRows_ = 0;
  int32_t touchedRows_ = 0;
  TListBorderStyle borderStyle_ = TListBorderStyle::Single;
  bool miniDoubleBuffered_ = false;
  TColor color_ = clWindow;
  bool autoScrolling_ = false;
  TListAutoScroll autoScroll_;
  QPoint pointer_;
  int wheelRest_ = 0;
};

}  // namespace qm
