// The colour pane's palette: 40 colour cells in 5 rows of 8 and an "Other Color..." row, with a
// hot cell that follows the mouse and the arrow keys. A pop-up: it holds the pointer while open,
// and a click outside closes it and still reaches the window under it.
#pragma once

#include <array>
#include <cstdint>

#include <QWidget>

#include "platform/gui/Color.h"

namespace qm {

class TColorPane;

class TColorPaneFloatWindow : public QWidget {
public:
  static constexpr int kWidth = 158;
  static constexpr int kHeight = 122;
  static constexpr int kColumns = 8;
  // Five colour rows and the "Other Color..." row.
  static constexpr int kRows = 6;
  static constexpr int kOtherRow = 5;
  static constexpr int kCell = 18;
  static constexpr int kOrigin = 7;
  static const std::array<TColor, 40> kColors;

  // byClick: opened by a press whose release is still to come.
  TColorPaneFloatWindow(TColorPane* pane, bool byClick);
  ~TColorPaneFloatWindow() override;

  // The cell for the colour: the first palette match, else the "Other Color..." row.
  static QPoint CellOfColor(TColor color);
  // The cell under a point of the palette, or (-1, -1).
  static QPoint CellAt(QPoint point);
  static QRect CellRect(QPoint cell);

  QPoint HotCell() const { return hot_; }
  bool HotValid() const { return hotValid_; }
  void SetHotCell(QPoint cell);
  // Moves the hot cell, wrapping over the 8 columns and the 6 rows.
  void MoveHot(int dx, int dy);
  bool MouseDown() const { return mouseDown_; }
  void SetMouseDown(bool down);
  bool Fading() const { return fading_; }
  // Shows the palette, fading in when menus fade and a compositing manager runs.
  void Open(QPoint position);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  static void FadeEnded(QWidget* wnd, intptr_t data);
  // Sends a press at the point to the window under it, now that the palette is gone.
  static void ReplayPress(QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
                          Qt::KeyboardModifiers modifiers);
  void Track(QPoint point);

  TColorPane* pane_;
  QPoint hot_;
  bool hotValid_ = true;
  bool mouseDown_;
  bool fading_ = false;
  // The release of the press that opened the palette chooses nothing.
  bool swallowRelease_ = true;
};

}  // namespace qm
