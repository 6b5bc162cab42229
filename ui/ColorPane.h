// A small colour swatch for option pages: a click, Enter or Space drops down a palette of 40
// colours and an "Other Color..." row; the arrow keys move over the palette while it is open.
#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QWidget>

#include "platform/gui/Color.h"

namespace qm {

class TColorPaneFloatWindow;

// Where the palette opens: left of the pane, right of it, or below it.
enum class TPopupAlignment : uint8_t { paLeft, paRight, paCenter };

class TColorPane : public QWidget {
public:
  explicit TColorPane(QWidget* parent = nullptr);
  ~TColorPane() override;

  TColor Color() const { return color_; }
  // Fires OnChange when the colour differs.
  void SetColor(TColor color);
  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment alignment) { alignment_ = alignment; }

  // The open palette, or null.
  TColorPaneFloatWindow* FloatWindow() const { return floatWindow_; }
  bool IsOpen() const { return floatWindow_ != nullptr; }
  // Opens the palette, or chooses its hot cell and closes it. byClick: the left button is down.
  void Toggle(bool byClick = false);
  // Closes the palette without choosing.
  void ClosePalette();
  // Where the palette's top-left corner goes, in screen coordinates.
  QPoint PalettePosition() const;

  std::function<void()> OnChange;
  // The "Other Color..." row was chosen: the owner shows a full colour dialog.
  std::function<void()> OnClickOtherBtn;

  // The pane's keys; the open palette hands its keys here.
  bool HandleKey(QKeyEvent* event);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  friend class TColorPaneFloatWindow;
  void Choose();
  // The palette closed itself (a click outside, or it was hidden).
  void PaletteClosed(TColorPaneFloatWindow* window);

  TColor color_ = RGB(255, 255, 255);
  TPopupAlignment alignment_ = TPopupAlignment::paCenter;
  QPointer<TColorPaneFloatWindow> floatWindow_;
};

// A non-native colour dialog over the owner starting at the colour; true and the colour chosen
// when the user pressed OK.
bool PickOtherColor(QWidget* owner, TColor& color);

}  // namespace qm
