// The share of the class library's application object that actions and forms use: the main
// form, the two hooks that see every action's update and execution before the action does,
// and what happens to a failure that reaches the user's boundary.
#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/rtl/Method.h"

namespace qm {

class TBasicAction;

class TApplication {
public:
  // Setting handled to true ends the chain.
  using TActionEvent = TMethod<void(TBasicAction* action, bool& handled)>;

  TActionEvent OnActionUpdate;
  TActionEvent OnActionExecute;
  // Hears the message of a failure at the user's boundary in place of the message box.
  std::function<void(const std::string& message)> OnException;

  // Null until the program names one, and again once it is destroyed.
  QWidget* MainForm() const { return mainForm_; }
  void SetMainForm(QWidget* form) { mainForm_ = form; }

  // Whether the hook handled the action.
  bool UpdateAction(TBasicAction& action);
  bool ExecuteAction(TBasicAction& action);

  // Only inside a catch block: tells the user what failed, in a message box captioned
  // "Quarnel Mill" unless OnException takes it.
  void HandleException();

private:
  QPointer<QWidget> mainForm_;
};

// The one application object, GUI thread only.
TApplication& Application();

}  // namespace qm
