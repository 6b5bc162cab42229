// The colour fields of the option pages, made and read in one place.
#pragma once

#include <functional>

#include <QColorDialog>
#include <QPushButton>

#include "platform/gui/Color.h"

namespace qm {

// A swatch button: a click opens the colour dialog on its colour.
class TOptColorPane : public QPushButton {
public:
  explicit TOptColorPane(QWidget* parent = nullptr) : QPushButton(parent) {
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
      const QColor chosen = QColorDialog::getColor(ToQColor(color_), this, {}, QColorDialog::DontUseNativeDialog);
      if (chosen.isValid()) ChangeColor(FromQColor(chosen));
    });
    Paint();
  }
  TColor Color() const { return color_; }
  // Shows the colour without telling OnChange.
  void SetColor(TColor color) {
    color_ = color;
    Paint();
  }
  // A colour the user chose: shown, then told.
  void ChangeColor(TColor color) {
    SetColor(color);
    if (OnChange) OnChange();
  }
  std::function<void()> OnChange;

private:
  void Paint() { setStyleSheet(QStringLiteral("background-color: %1;").arg(ToQColor(color_).name())); }
  TColor color_ = 0;
};

inline TOptColorPane* NewColorPane(QWidget* parent, const char* name) {
  auto* pane = new TOptColorPane(parent);
  pane->setObjectName(QString::fromLatin1(name));
  return pane;
}

}  // namespace qm
