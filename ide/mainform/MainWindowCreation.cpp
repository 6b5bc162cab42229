#include "ide/mainform/MainWindowCreation.h"

#include <QWidget>

namespace qm {

std::unique_ptr<QWidget> CreateMainWindow() { return nullptr; }

}  // namespace qm
