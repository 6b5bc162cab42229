/*
 * Paints a pane with the real drawers and judges the picture by counting pixels of known colours
 * inside single cells, and the effort by counting the rows the text drawer is asked for. Opening a
 * text fills the kernel, lays out a new controller to the pane's size and builds a display over
 * both, which paints once. Later changes go to the controller with no paint call, so they must
 * find their own way to the image. Options that shape the layout have to be set before the text is
 * opened.
 */
#include "editor/window/PaneDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include <QPainter>

#include "editor/control/BoxList.h"
#include "editor/control/MOXConfiguration.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXLineAnalyzer.h"
#include "editor/draw/BackDraw.h"
#include "editor/draw/DrawAnalyzer.h"
#include "editor/draw/EditorDrawEx.h"
#include "editor/draw/GaugeDraw.h"
#include "editor/draw/NumberDraw.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Pane.h"
#include "tests/editor/control/KernelTestSupport.h"
#include "tests/editor/window/FixedCells.h"
#include "tests/editor/window/QtFixedFont.h"
#include "tests/gui/PaintedRgb.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::CountColor;
using test::CountNotColor;
using test::kCell;
using test::kRow;
using test::QtFixedFont;
using test::Rgb;

// The text drawer, counting the rows it is asked for.
class CountingEditorDraw : public TEditorDrawEx {
public:
  void DrawRow(TMOXDrawParam& param) override {
    // The call still goes on to the base, so one drawer serves both the pixel checks and the row
    // counts.
    ++rows;
    TEditorDrawEx::DrawRow(param);
  }
  void DrawEmptyRow(TMOXDrawParam& param) override {
    ++rows;
    TEditorDrawEx::DrawEmptyRow(param);
  }
  int rows = 0;
};

constexpr TColor kBack = RGB(250, 250, 240);
constexpr TColor kSelect = RGB(0, 0, 200);
constexpr TColor kReturn = RGB(200, 0, 0);
constexpr TColor kEof = RGB(0, 160, 0);
constexpr int kWidth = 320, kHeight = 160;

// A pane of ten rows of 16 pixels painted by the real drawers over a kernel with a fixed font.
class PaneDisplayTest : public ::testing::Test {
protected:
  PaneDisplayTest() {
    kernel.SetFont(std::make_unique<QtFixedFont>());
    kernel.UpdateFont();
    kernel.SetReturnStyle(TReturnStyle::rsLF);
    config.SetBackColor(kBack);
    config.SetSelectBackColor(kSelect);
    config.SetReturnColor(kReturn);
    config.SetEOFColor(kEof);
    config.SetShowReturn(true);
    config.SetShowEOF(true);
    kernel.SetBackDraw(&back);
    kernel.SetEditorDraw(&editor);
    kernel.SetNumberDraw(&number);
    kernel.SetGaugeDraw(&gauge);
    kernel.SetDrawAnalyzer(&analyzer);
    pane.show();
    pane.resize(kWidth, kHeight);
  }
  ~PaneDisplayTest() override {
    // The display is built on the controller and the controller on the kernel, so they go in that
    // order. The drawers are declared after the fixture and die before its kernel, which must not
    // keep pointers to them.
    display.reset();
    controler.reset();
    kernel.SetBackDraw(nullptr);
    kernel.SetEditorDraw(nullptr);
    kernel.SetNumberDraw(nullptr);
    kernel.SetGaugeDraw(nullptr);
    kernel.SetDrawAnalyzer(nullptr);
  }

  void Open(int lines) {
    std::u16string text;
    // Line i repeats one letter i % 7 + 1 times, so neighbouring rows differ and a misplaced one
    // shows. Open(3) gives "a", "bb" and "ccc", with no line end after the last.
    for (int i = 0; i < lines; ++i) text += (i ? u"\n" : u"") + std::u16string(static_cast<size_t>(i % 7 + 1), u'a' + i % 26);
    Open(text);
  }
  void Open(std::u16string_view text) {
    fixture.SetText(text);
    controler = std::make_unique<TMOXControler>(kernel);
    controler->UpdateLayout(pane.width(), pane.height());
    display = std::make_unique<TPaneDisplay>(pane, *controler, TEditorDrawers{&editor, &back, &number, &gauge, &analyzer});
    PaintAll();
  }
  void PaintAll() { display->Paint(QRegion(pane.rect())); }
  // Gives the picture a paint from scratch would make, then puts the pane's image back. The
  // drawer's row count is not put back, so read it before calling.
  QImage FullRepaint() {
    const QImage kept = pane.Image().copy();
    // The areas of the layout; the corner beside the gauge belongs to none.
    QPainter painter(&pane.Image());
    // Magenta is none of the configured colours, so a pixel the repaint leaves out shows as a
    // difference.
    for (const TPaneRect& area : {controler->TextRect(), controler->NumberRect(), controler->GaugeRect()})
      painter.fillRect(QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top), Qt::magenta);
    painter.end();
    PaintAll();
    QImage full = pane.Image().copy();
    pane.Image() = kept;
    return full;
  }
  // Rows are counted from the top of the text area, not from the start of the document.
  // TextCells(2, 3, 1) is the fourth cell of the third row shown.
  QRect TextCells(int row, int first, int count) const {
    const TPaneRect& text = controler->TextRect();
    return QRect(text.Left + first * kCell, text.Top + row * kRow, count * kCell, kRow);
  }

  test::KernelFixture fixture;
  TMOXKernel& kernel = *fixture.kernel;
  TMOXConfiguration config{kernel};
  CountingEditorDraw editor;
  TBackDrawStd back;
  TNumberDrawStd number;
  TGaugeDrawStd gauge;
  TDrawAnalyzerStd analyzer;
  TPane pane;
  std::unique_ptr<TMOXControler> controler;
  std::unique_ptr<TPaneDisplay> display;
};

TEST_F(PaneDisplayTest, RowsShowTheirSelectionAndMarksInTheConfiguredColours) {
  Open(3);
  TMOXSelectionInfo selection;
  selection.Mode = TSelectionMode::Stream;
  selection.SelStart = {1, 0};
  selection.SelEnd = {1, 1};
  // Selects the first "b". Nothing here paints afterwards, so the checks also need the controller
  // to pass the change on.
  controler->SetSelection(selection);
  const QImage& image = pane.Image();
  EXPECT_GT(CountColor(image, TextCells(1, 0, 1), Rgb(kSelect)), kCell * kRow / 2) << "the selected cell";
  EXPECT_EQ(CountColor(image, TextCells(1, 1, 1), Rgb(kSelect)), 0) << "the unselected one";
  EXPECT_GT(CountColor(image, TextCells(0, 1, 1), Rgb(kReturn)), 0) << "row 0's return mark after its one letter";
  EXPECT_GT(CountColor(image, TextCells(2, 3, 1), Rgb(kEof)), 0) << "the EOF mark after the last row's three letters";
  EXPECT_EQ(CountNotColor(image, TextCells(5, 0, 30), Rgb(kBack)), 0) << "rows below the text are background";
}

TEST_F(PaneDisplayTest, NumbersStandOnRowsWithTextOnly) {
  kernel.SetShowNumber(true);
  Open(3);
  const TPaneRect& numbers = controler->NumberRect();
  ASSERT_GT(numbers.Right, numbers.Left);
  // Row 0 is taken to start at y 0, so this holds only while the column begins at the pane's top.
  const auto ink = [&](int row) {
    return CountNotColor(pane.Image(), QRect(numbers.Left, row * kRow, numbers.Right - numbers.Left, kRow), Rgb(kBack));
  };
  // Rows past the text keep only the column's edge.
  EXPECT_GT(ink(0), ink(4));
  EXPECT_GT(ink(2), ink(4));
  EXPECT_EQ(ink(4), ink(5));
}

struct ScrollCase {
  const char* name;
  // The document row to end up on top; the test starts at 10, so 13 scrolls by 3.
  int top;
  // Unlike top, this is a distance in columns.
  int left;
  int repainted;  // rows the text drawer is asked for, -1 for every tracked row
  int height = kHeight;
};

class PaneDisplayScroll : public PaneDisplayTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PaneDisplayScroll, OnlyExposedRowsArePaintedAndThePictureEqualsAFullRepaint) {
  const ScrollCase& c = GetParam();
  kernel.SetShowNumber(true);
  kernel.SetShowGauge(true);
  pane.resize(kWidth, c.height);
  Open(40);
  controler->SetTopRow(10);
  TMOXSelectionInfo selection;
  selection.Mode = TSelectionMode::Stream;
  selection.SelStart = {12, 1};
  selection.SelEnd = {14, 2};
  controler->SetSelection(selection);
  editor.rows = 0;
  controler->ScrollBy(c.left, c.top - controler->TopRow());
  EXPECT_EQ(editor.rows, c.repainted < 0 ? controler->TrackedRows() : c.repainted);
  const QImage after = pane.Image().copy();
  // The picture was copied first because the repaint draws into the same image. No difference
  // means that moved and newly painted rows together match a full paint.
  const QRect differs = test::ChangedRegion(after, FullRepaint()).boundingRect();
  EXPECT_TRUE(differs.isEmpty()) << differs.x() << "," << differs.y() << " " << differs.width() << "x" << differs.height();
}

// A scroll by whole rows exposes as many rows as it moves. With a height of 150 the last row is
// cut off: moving up by 3 exposes three rows and must also complete the cut one, 4 in all, while
// moving down exposes whole rows at the top and stays at 2. A sideways step or a jump of ten rows
// asks for every tracked row.
INSTANTIATE_TEST_SUITE_P(Cases, PaneDisplayScroll,
                         ::testing::Values(ScrollCase{"UpThree", 13, 0, 3}, ScrollCase{"DownTwo", 8, 0, 2},
                                           ScrollCase{"AWholePage", 20, 0, -1}, ScrollCase{"Columns", 10, 2, -1},
                                           ScrollCase{"RowsAndColumns", 12, 1, -1},
                                           ScrollCase{"UpThreeWithAPartRow", 13, 0, 4, 150},
                                           ScrollCase{"DownTwoWithAPartRow", 8, 0, 2, 150}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

struct BoxCase {
  const char* name;
  int fromColumn;
  int toColumn;
};

class PaneDisplayBox : public PaneDisplayTest, public ::testing::WithParamInterface<BoxCase> {};

// Rows of one-cell letters and two-cell ideographs; the box's edges fall on cell boundaries,
// which may lie inside an ideograph.
TEST_P(PaneDisplayBox, ACharacterIsPaintedSelectedExactlyWhenTheCopyTakesIt) {
  const BoxCase& c = GetParam();
  // Row 0 has its ideographs in cells 1-2 and 3-4, row 1 in cells 0-1 and 2-3. Columns 2 to 4 thus
  // cut both ideographs of row 0 but enclose exactly the second one of row 1.
  Open(u"a\u6F22\u5B57b\n\u6F22\u5B57ab\nabcdef");
  TMOXSelectionInfo box;
  box.Mode = TSelectionMode::Box;
  box.SelStart = {0, c.fromColumn};
  box.SelEnd = {1, c.toColumn};
  controler->SetSelection(box);
  TBoxList copied;
  // What a copy would take decides what must look selected, so the test needs no rule of its own
  // for a cut ideograph.
  controler->BuildBoxList(box.SelStart, box.SelEnd, copied);
  const QImage& image = pane.Image();
  const TPaneRect& text = controler->TextRect();
  const int boxLeft = text.Left + c.fromColumn * kCell, boxRight = text.Left + c.toColumn * kCell;
  for (int row = 0; row < 2; ++row) {
    TMOXLineAnalyzer& layout = kernel.LineAnalyzer();
    layout.LocateRow(row);
    const TBoxRow taken = static_cast<size_t>(row) < copied.Rows.size() ? copied.Rows[static_cast<size_t>(row)] : TBoxRow{};
    for (int i = 0; i < layout.Length(); ++i) {
      SCOPED_TRACE(::testing::Message() << "row " << row << ", character " << i);
      const QRect cell(text.Left + layout.XOfOffset(i), row * kRow, layout.XOfOffset(i + 1) - layout.XOfOffset(i), kRow);
      const int selected = CountColor(image, cell, Rgb(kSelect));
      if (i >= taken.Start && i < taken.Start + taken.Count)
        EXPECT_GT(selected, cell.width() * cell.height() / 4) << "copied, so painted selected";
      else
        EXPECT_EQ(selected, 0) << "not copied, so not painted selected";
    }
    // Past the text the box stands on empty cells, which it covers exactly.
    const int end = text.Left + layout.TextEnd();
    // Starts at the text's end or the box's left edge, whichever is further right. Columns 3 to 9
    // over six cells of text leave cells 6 to 8; a box ending inside the text leaves an empty
    // area, which passes with 0 pixels. Half may differ, which leaves room for the return mark.
    const QRect past(std::max(end, boxLeft), row * kRow, std::max(boxRight - std::max(end, boxLeft), 0), kRow);
    EXPECT_LE(CountNotColor(image, past, Rgb(kSelect)), past.width() * past.height() / 2) << "row " << row;
    EXPECT_EQ(CountColor(image, QRect(std::max(end, boxRight), row * kRow, kWidth, kRow), Rgb(kSelect)), 0) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PaneDisplayBox,
                         ::testing::Values(BoxCase{"EdgesInsideIdeographs", 2, 4}, BoxCase{"EdgesOnBoundaries", 1, 3},
                                           BoxCase{"AnEdgeInsideOneIdeographOnly", 3, 5},
                                           BoxCase{"InsideOneIdeograph", 2, 3},
                                           BoxCase{"PastTheText", 3, 9}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST_F(PaneDisplayTest, AnUpdateThatChangesNothingPaintsNothing) {
  Open(40);
  editor.rows = 0;
  controler->SetTopRow(0);
  // Moving the caret alters no row's picture, so the text drawer has nothing to do.
  controler->MoveCaret(1, 0, false, false);
  EXPECT_EQ(editor.rows, 0);
}

TEST_F(PaneDisplayTest, DrawHoldsAreCountedAndAnUnmatchedEndIsRefused) {
  Open(1);
  TCanvas& first = display->BeginDraw();
  // A second hold hands out the first one's canvas, and each hold needs its own EndDraw.
  EXPECT_EQ(&display->BeginDraw(), &first);
  display->EndDraw();
  display->EndDraw();
  EXPECT_EQ(display->DrawHolds(), 0);
  EXPECT_THROW(display->EndDraw(), EMOXControlerError);
  EXPECT_EQ(display->DrawHolds(), 0);
}

}  // namespace
}  // namespace qm
