// A scroll bar with two skip buttons at its ends that follow its enabled state.
#pragma once

#include <QPointer>

#include "editor/window/SkipButton.h"
#include "editor/window/WheelScrollBar.h"

namespace qm {

class TSkipScrollBar : public TWheelScrollBar {
public:
  explicit TSkipScrollBar(QWidget* parent = nullptr);

  // Not owned; the buttons may go first.
  TSkipButton* DownButton() const { return downButton_; }
  void SetDownButton(TSkipButton* button) { downButton_ = button; }
  TSkipButton* UpButton() const { return upButton_; }
  void SetUpButton(TSkipButton* button) { upButton_ = button; }

protected:
  void changeEvent(QEvent* event) override;

private:
  QPointer<TSkipButton> downButton_;
  QPointer<TSkipButton> upButton_;
};

}  // namespace qm
