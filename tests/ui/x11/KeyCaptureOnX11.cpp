// The shortcut form's capture control on a real X server with a window manager: while it has the
// focus it holds the keyboard, so the window manager's Alt+F4 becomes the captured shortcut
// instead of closing the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QStandardPaths>

#include <memory>

#include "tests/ui/x11/XSessionDriving.h"
#include "ui/KCEdit.h"
#include "ui/ShortCutManagerDialog.h"
#include "ui/ShortCutText.h"

namespace qm {
namespace {

using test::WaitFor;
using test::Xdotool;

void Shot(const char* name) { test::Shot("keycapture", name); }

TEST(KeyCaptureOnX11, AltF4IsCapturedWhileTheFormStaysOpen) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X server (run under xvfb-run)";
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
  auto form = std::unique_ptr<TShortCutManagerDialog>(MakeForm<TShortCutManagerDialog>());
  form->move(100, 100);
  form->show();
  ASSERT_TRUE(test::Activate(*form));
  form->KCEdit1->setFocus();
  ASSERT_TRUE(WaitFor([&] { return form->KCEdit1->hasFocus() && QWidget::keyboardGrabber() == form->KCEdit1; }));
  Shot("focused");

  ASSERT_TRUE(Xdotool({"keydown", "ctrl", "keydown", "shift"}));
  ASSERT_TRUE(WaitFor([&] { return form->KCEdit1->Key() == (scCtrl | scShift); }));
  ASSERT_TRUE(Xdotool({"keyup", "shift", "keyup", "ctrl"}));
  ASSERT_TRUE(WaitFor([&] { return form->KCEdit1->Key() == 0; }));

  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  ASSERT_TRUE(WaitFor([&] { return form->KCEdit1->Key() == 0x8073; })) << ShortCutToText(form->KCEdit1->Key());
  // Give the window manager time to act on the keys had it seen them.
  QDeadlineTimer settle(500);
  WaitFor([&] { return settle.hasExpired(); });
  Shot("alt-f4");
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(ShortCutToText(form->KCEdit1->Key()), "Alt + F4");

  // Losing the focus gives the keyboard back.
  form->Button6->setFocus();
  EXPECT_TRUE(WaitFor([&] { return QWidget::keyboardGrabber() == nullptr; }));
}

}  // namespace
}  // namespace qm
