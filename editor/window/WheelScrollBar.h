// A scroll bar that stands in for a system one, so that it must sit in a parent window and
// never takes the focus.
#pragma once

#include "editor/window/NeoScrollBar.h"

namespace qm {

inline constexpr char kNoParentWindowError[] = "コントロール '%s' は親ウィンドウを持っていません";

class TWheelScrollBar : public TNeoScrollBar {
public:
  explicit TWheelScrollBar(QWidget* parent = nullptr);

  bool IntelliMouseMode() const { return intelliMouseMode_; }
  void SetIntelliMouseMode(bool on);

  // Showing a bar in this mode without a parent throws EInvalidOperation naming the bar.
  void setVisible(bool visible) override;

private:
  bool intelliMouseMode_ = true;
};

}  // namespace qm
