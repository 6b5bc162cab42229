// A tool button that shows an action: its picture, the short part of its hint as the tool tip,
// its enabled and checked states; a click runs it.
#pragma once

#include <memory>

#include <QToolButton>

namespace qm {

class TCustomAction;

class TActionToolButton : public QToolButton {
public:
  TActionToolButton(TCustomAction& action, const QIcon& icon, QWidget* parent = nullptr);
  ~TActionToolButton() override;

private:
  class TLink;
  std::unique_ptr<TLink> link_;
};

}  // namespace qm
