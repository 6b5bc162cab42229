/*
 * Keeps a Qt tool button in step with an action through a link object. The constructor gives the
 * link the action, ActionChanged copies the action's state into the button, and a click goes back
 * through the link to run the action. The link holds a plain reference to the button, so it must
 * not outlive it.
 */
#include "ide/cgi/ActionToolButton.h"

#include <QApplication>
#include <QPointer>

#include "platform/gui/Action.h"
#include "platform/gui/AfterFirstPaint.h"
#include "platform/gui/ActionLink.h"

namespace qm {

class TActionToolButton::TLink : public TActionLink {
public:
  explicit TLink(TActionToolButton& button) : button_(button) {}

  void ActionChanged() override {
    auto* action = dynamic_cast<TCustomAction*>(Action());
    if (!action) return;
    const std::string& hint = action->Hint();
    // Keeps the part before the first bar: "A|B" gives "A". Without a bar, find returns npos and
    // the whole hint is used.
    button_.setToolTip(QString::fromStdString(hint.substr(0, hint.find('|'))));
    button_.setEnabled(action->Enabled());
    button_.setChecked(action->Checked());
    button_.setVisible(action->Visible());
  }
  bool ClientShowing() const override { return button_.isVisible(); }

protected:
  void ActionFreed() override { button_.setEnabled(false); }

private:
  TActionToolButton& button_;
};

TActionToolButton::TActionToolButton(TCustomAction& action, const QIcon& icon, QWidget* parent)
    : QToolButton(parent), link_(std::make_unique<TLink>(*this)) {
  setObjectName(QString::fromStdString(action.Name()));
  setIcon(icon);
  setAutoRaise(true);
  link_->SetAction(&action);
  QObject::connect(this, &QToolButton::clicked, this, [this] { link_->Execute(); });
}

TActionToolButton::TActionToolButton(TCustomAction& action, QStyle::StandardPixmap picture, QWidget* parent)
    : TActionToolButton(action, QIcon(), parent) {
  // The button may be gone by the time this runs; the QPointer is then null.
  AfterFirstPaint([button = QPointer<TActionToolButton>(this), picture] {
    if (button) button->setIcon(QApplication::style()->standardIcon(picture));
  });
}

// The link leaves the action before the button goes.
TActionToolButton::~TActionToolButton() { link_.reset(); }

}  // namespace qm
