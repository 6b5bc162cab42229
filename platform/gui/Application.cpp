// The application object's share that actions and forms use.
#include "platform/gui/Application.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace qm {

namespace {

// Rethrows the exception being handled to learn its type; with none being handled, the bare throw
// would terminate the program.
std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "An unknown error occurred.";
  }
}

}  // namespace

bool TApplication::UpdateAction(TBasicAction& action) {
  bool handled = false;
  if (OnActionUpdate) OnActionUpdate(&action, handled);
  return handled;
}

bool TApplication::ExecuteAction(TBasicAction& action) {
  bool handled = false;
  if (OnActionExecute) OnActionExecute(&action, handled);
  return handled;
}

void TApplication::HandleException() {
  const std::string message = CurrentExceptionMessage();
  // The handler replaces the box entirely, so no modal window opens when one is assigned.
  if (OnException) {
    OnException(message);
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Quarnel Mill"), QString::fromStdString(message));
}

// Built on the first call, so static objects can use it whatever the order of their
// initialisation.
TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace qm
