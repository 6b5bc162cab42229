// A one-line control that captures a key combination and shows it as text: whatever key is
// pressed while it has the focus becomes its shortcut, Tab and Escape included. It holds the
// keyboard while focused, so the window manager's keys (Alt+F4) reach it too and Alt alone
// opens no menu.
#pragma once

#include <functional>

#include <QTimer>
#include <QWidget>

#include "platform/gui/KeyCodes.h"

class QKeyEvent;

namespace qm {

class TKCEdit : public QWidget {
public:
  explicit TKCEdit(QWidget* parent = nullptr);
  ~TKCEdit() override;

  TShortCut Key() const { return key_; }
  // Repaints; while focused the caret moves behind the new text.
  void SetKey(TShortCut key);
  // When set, keys are not captured.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // Called after every change of Key.
  std::function<void()> OnChange;

  // The height of a single-line edit with this font.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // Where the caret stands while focused: one pixel wide, as high as the text, behind it.
  QRect CaretRect() const;
  bool CaretShown() const { return hasFocus() && caretOn_; }

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The modifiers the event leaves held: a modifier key counts while pressed.
  static Qt::KeyboardModifiers HeldModifiers(const QKeyEvent& event);
  // Where the text starts, inside the frame.
  QPoint TextOrigin() const;
  static constexpr int kTextMargin = 4;
  void Capture(TVirtualKey key, Qt::KeyboardModifiers modifiers);
  void RestartCaret();

  TShortCut key_ = 0;
  bool readOnly_ = false;
  // The last key pressed that is not a modifier; 0 after a modifier.
  TVirtualKey lastKey_ = 0;
  bool caretOn_ = false;
  QTimer blink_;
};

}  // namespace qm
