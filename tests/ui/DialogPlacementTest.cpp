/*
 * Checks where a dialog of a given size is placed on a screen, and which screen is chosen with and
 * without a main form.
 */
#include "ui/DialogPlacement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "platform/gui/Application.h"

namespace qm {
namespace {

TEST(DialogPlacementTest, DialogsOpenCentredAcrossTheScreenAThirdOfTheWayDown) {
  struct Row {
    const char* name;
    QRect screen;
    QSize frame;
    QPoint expected;
  };
  // The second row gives -1280 + (1280 - 640) / 2 = -960 and 100 + (1024 - 480) / 3 = 281.
  // Division cuts towards zero, so in the last row -201 / 2 becomes -100.
  const Row rows[] = {
      {"primary screen", {0, 0, 1920, 1080}, {600, 420}, {660, 220}},
      {"second screen left of the first", {-1280, 100, 1280, 1024}, {640, 480}, {-960, 281}},
      {"odd remainders are cut", {0, 0, 1001, 1001}, {100, 100}, {450, 300}},
      {"a dialog larger than the screen sticks out evenly", {0, 0, 800, 600}, {1001, 902}, {-100, -100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ThirdDownPosition(row.screen, row.frame), row.expected);
  }
}

TEST(DialogPlacementTest, TheScreenIsTheMainFormsAndThePrimaryOneWithoutIt) {
  Application().SetMainForm(nullptr);
  EXPECT_EQ(MainFormScreen(), QGuiApplication::primaryScreen());
  QWidget form;
  form.setGeometry(100, 100, 300, 200);
  form.show();
  Application().SetMainForm(&form);
  EXPECT_EQ(MainFormScreen(), form.screen());
  // The form is a local, so it is taken out before it is destroyed.
  Application().SetMainForm(nullptr);
}

}  // namespace
}  // namespace qm
