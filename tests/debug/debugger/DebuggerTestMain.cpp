// The session tests' main: an application object and the GUI call queue served by its event loop.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/gui/GuiCallQueueQt.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  qm::TGuiCallQueueQt callQueue;
  return RUN_ALL_TESTS();
}
