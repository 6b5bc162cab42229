// The marks a host sets in the number column while a pane paints: the rows below the document's
// last line are painted after it, with no word to the host, and must not repeat its marks.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>

#include "editor/draw/MOXDrawParam.h"
#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "tests/editor/window/MOXWindowTestSupport.h"

namespace qm {
namespace {

constexpr QRgb kMarkGreen = 0xFF00C800;

// A host that marks every row it is told about with a small green dot and, from a row on, an arrow.
struct NumberMarksPastEndHost {
  NumberMarksPastEndHost(TMOXWindow& window, TProgNumberDraw& number) : number_(number) {
    window.OnDraw = TMOXWinDrawEvent::Of<&NumberMarksPastEndHost::Row>(this);
  }
  void Row(TObject*, TMOXView&, const TMOXDrawParam&) {
    TProgNumberMarks marks = number_.Marks();
    marks.SmallDot = {true, RGB(0, 200, 0)};
    marks.Arrow = {true, RGB(0, 200, 0)};
    number_.SetMarks(marks);
    ++rows;
  }
  int rows = 0;

private:
  TProgNumberDraw& number_;
};

TEST(NumberMarksPastEnd, RowsBelowTheLastLineShowNoMarkOfIt) {
  TProgNumberDraw number;
  TMOXWindow window;
  window.SetNumberDraw(&number);
  window.Kernel().SetShowNumber(true);
  window.resize(400, 300);
  window.show();
  test::LoadLines(window, 3);
  NumberMarksPastEndHost host(window, number);
  const QImage image = window.GetMOXPane(3)->grab().toImage();
  ASSERT_GT(host.rows, 0) << "the pane told the host about its rows";

  // The green rows of the image lie within the three lines' rows, however many rows the pane has.
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == kMarkGreen) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  const int rowHeight = window.Kernel().RowHeight();
  ASSERT_GT(rowHeight, 0);
  ASSERT_GT(image.height(), 6 * rowHeight) << "the pane has rows below the document";
  ASSERT_GE(bottom, top) << "the lines show their marks";
  EXPECT_LT(bottom - top, 3 * rowHeight) << "marks from " << top << " to " << bottom << " with rows of " << rowHeight;
}

}  // namespace
}  // namespace qm
