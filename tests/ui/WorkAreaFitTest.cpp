/*
 * Checks the arithmetic that fits one rectangle into another, then the keeping of a window on the
 * real primary screen's work area, which needs a running QGuiApplication.
 */
#include "ui/WorkAreaFit.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace qm {
namespace {

TEST(FittedInside, ARectangleIsMovedInAndShrunkOnlyWhereItMustBe) {
  const QRect area(100, 50, 500, 300);
  struct Row {
    const char* name;
    QRect rect;
    QRect fitted;
  };
  // The area spans x 100 to 599 and y 50 to 349, so a 200 x 100 rectangle can start no further
  // than 400, 250.
  const Row rows[] = {
      {"inside stays", {150, 60, 200, 100}, {150, 60, 200, 100}},
      {"left of and above it", {-30, -100, 200, 100}, {100, 50, 200, 100}},
      {"past the right and bottom edges", {500, 912, 200, 100}, {400, 250, 200, 100}},
      {"wider and taller than it", {0, 0, 900, 700}, {100, 50, 500, 300}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FittedInside(row.rect, area), row.fitted);
  }
  // An empty area offers nothing to fit into, so the rectangle comes back unmoved.
  EXPECT_EQ(FittedInside(QRect(-30, 912, 200, 100), QRect()), QRect(-30, 912, 200, 100)) << "no area";
}

TEST(KeptOnWorkArea, AWindowOffTheScreenComesBackOntoItsWorkArea) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect kept = KeptOnWorkArea(QRect(work.left() - 30, work.bottom() - 8, 250, 180));
  EXPECT_TRUE(work.contains(kept)) << kept.x() << "," << kept.y();
  EXPECT_EQ(kept.size(), QSize(250, 180));
  EXPECT_EQ(KeptOnWorkArea(QRect(work.topLeft(), work.size() * 2)), work);
}

}  // namespace
}  // namespace qm
