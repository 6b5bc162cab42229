/*
 * Checks how cursor numbers become Qt cursors: looked up, registered as bitmaps, and applied to a
 * widget. A number nobody registered falls back to the arrow, and the default number removes a
 * widget's own cursor instead of setting one.
 */
#include "platform/gui/Cursors.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace qm {
namespace {

TEST(Cursors, ClassLibraryNumbersGiveTheirShapes) {
  struct Row {
    TCursor id;
    Qt::CursorShape shape;
  } rows[] = {
      {crDefault, Qt::ArrowCursor},       {crNone, Qt::BlankCursor},       {crArrow, Qt::ArrowCursor},
      {crIBeam, Qt::IBeamCursor},         {crHandPoint, Qt::PointingHandCursor}, {crHSplit, Qt::SplitHCursor},
      {crVSplit, Qt::SplitVCursor},       {crSizeAll, Qt::SizeAllCursor},  {crDrag, Qt::DragMoveCursor},
      {crMultiDrag, Qt::DragCopyCursor},  {crNoDrop, Qt::ForbiddenCursor}, {-99, Qt::ArrowCursor},
  };
  // The row with -99 covers a number without a shape, which gives the arrow.
  for (const Row& row : rows) EXPECT_EQ(CursorOf(row.id).shape(), row.shape) << row.id;
}

TEST(Cursors, ShapesOfOurOwnAreRegisteredByNumber) {
  QImage image(22, 22, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixel(11, 11, qRgb(0, 0, 0));
  SetCustomCursor(3, MakeCursor(image, QPoint(11, 11)));
  const QCursor cursor = CursorOf(3);
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(11, 11));
  // Registering 3 must not affect its neighbour: 4 was not registered here.
  EXPECT_EQ(CursorOf(4).shape(), Qt::ArrowCursor);
}

TEST(Cursors, TheDefaultNumberLeavesTheShapeToTheParent) {
  QWidget parent;
  QWidget child(&parent);
  parent.setCursor(Qt::WaitCursor);
  ApplyCursor(&child, crIBeam);
  EXPECT_EQ(child.cursor().shape(), Qt::IBeamCursor);
  // Looked up, crDefault is an arrow; applied, it clears WA_SetCursor, so Qt reports the parent's
  // wait cursor.
  ApplyCursor(&child, crDefault);
  EXPECT_FALSE(child.testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(child.cursor().shape(), Qt::WaitCursor);
}

}  // namespace
}  // namespace qm
