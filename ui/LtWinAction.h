// The window commands of an MDI frame form: cascade, tile horizontally or vertically, and step
// to the next or previous MDI child. Each is enabled exactly while the form has an MDI child.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/LtAction.h"

class QMdiArea;

namespace qm {

class TMDIFrame;

class TLtWinAction : public TLtAction {
public:
  using TLtAction::TLtAction;

  // The form the command acts on, a QWidget that is a TMDIFrame; null for any such form. It
  // becomes null again when the form is destroyed.
  QWidget* Form() const { return form_; }
  void SetForm(QWidget* form) { form_ = form; }

  // The application's main form.
  QObject* GetTarget() override;
  // The target as an MDI frame form; null when it is none.
  virtual TMDIFrame* GetForm(QObject* target);
  // The form (Form, when set) that is an MDI frame.
  bool HandlesTarget(QObject* target) override;
  void UpdateTarget(QObject* target) override;

protected:
  // The frame's client area; null when the target has none.
  QMdiArea* AreaOf(QObject* target);

private:
  QPointer<QWidget> form_;
};

class TLtWinCascade : public TLtWinAction {
public:
  using TLtWinAction::TLtWinAction;
  void ExecuteTarget(QObject* target) override;
};

class TLtWinTileHorizontal : public TLtWinAction {
public:
  using TLtWinAction::TLtWinAction;
  void ExecuteTarget(QObject* target) override;
};

class TLtWinTileVertical : public TLtWinAction {
public:
  using TLtWinAction::TLtWinAction;
  void ExecuteTarget(QObject* target) override;
};

class TLtWinNext : public TLtWinAction {
public:
  using TLtWinAction::TLtWinAction;
  void ExecuteTarget(QObject* target) override;
};

class TLtWinPrev : public TLtWinAction {
public:
  using TLtWinAction::TLtWinAction;
  void ExecuteTarget(QObject* target) override;
};

}  // namespace qm
