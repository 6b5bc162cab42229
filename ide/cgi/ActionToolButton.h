// A tool button that shows an action: its picture, the short part of its hint as the tool tip,
// its enabled and checked states; a click runs it.
#pragma once

#include <memory>

#include <QStyle>
#include <QToolButton>

namespace qm {

class TCustomAction;

class TActionToolButton : public QToolButton {
public:
  TActionToolButton(TCustomAction& action, const QIcon& icon, QWidget* parent = nullptr);
  // The style's picture, taken once the main window has first been painted: the first look-up
  // reads the desktop's icon theme, which takes milliseconds the first paint need not wait for.
  TActionToolButton(TCustomAction& action, QStyle::StandardPixmap picture, QWidget* parent = nullptr);
  ~TActionToolButton() override;

private:
  class TLink;
  std::unique_ptr<TLink> link_;
};

}  // namespace qm
