// The two-column list: the split's limits and drag, the editor over the current row, the
// cells' colours and texts, and the ellipsis of a text too wide for its cell.
#include "ui/StackListBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/Cursors.h"
#include "platform/gui/MouseCapture.h"
#include "tests/ui/MouseEvents.h"

namespace qm {
namespace {

using test::SendMouse;

using Log = std::vector<std::string>;

// What the list's frame takes from its width, so a list resized to 200 + 4 has a client area 200
// pixels wide.
constexpr int kBorders = 4;

// Editors are plain line edits, made and given back with a note in the log.
class StackListBoxCells : public TStackListBox {
public:
  explicit StackListBoxCells(QWidget* parent = nullptr) : TStackListBox(parent) {}
  // The editor has to go while this class still exists: once the base destructor runs, a virtual
  // call no longer reaches the DestroyEditor below, and the log is already destroyed.
  ~StackListBoxCells() override { ReleaseEditor(); }

  Log log;

protected:
  void CreateEditor(int32_t index, QWidget*& editor) override {
    log.push_back("create " + std::to_string(index));
    // The row number is kept as the editor's text, so DestroyEditor can log which row's editor is
    // given back. The cast there holds because this is where the editors are made.
    editor = new QLineEdit(QString::number(index));
  }
  void DestroyEditor(QWidget* editor) override {
    log.push_back("destroy " + static_cast<QLineEdit*>(editor)->text().toStdString());
    delete editor;
  }
};

TEST(StackListBoxSplit, StaysBetweenMinSizeAndTheRightEdge) {
  struct Row {
    const char* name;
    int clientWidth;
    int32_t minSize;
    int32_t value;
    int32_t expected;
  };
  // The upper limit is the client width less MinSize less 1: 200 - 20 - 1 = 179. At a width of 30
  // it would be 9, below MinSize, and then the lower limit of 20 decides.
  const Row rows[] = {
      {"inside", 200, 20, 100, 100},
      {"the last allowed", 200, 20, 179, 179},
      {"one past it", 200, 20, 180, 179},
      {"far right", 200, 20, 500, 179},
      {"below MinSize", 200, 20, 5, 20},
      {"no MinSize: the left edge", 200, 0, -5, 0},
      {"no MinSize: the right edge", 200, 0, 500, 199},
      {"narrower than both cells: MinSize wins", 30, 20, 15, 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StackListBoxCells list;
    // The width and MinSize come before the split because both set the limits it is held to.
    list.resize(row.clientWidth + kBorders, 100);
    list.SetMinSize(row.minSize);
    list.SetSpliter(row.value);
    EXPECT_EQ(list.Spliter(), row.expected);
  }
}

TEST(StackListBoxSplit, StartsAtHalfTheWidthAndFollowsMinSizeAndResizing) {
  StackListBoxCells list;
  EXPECT_EQ(list.Spliter(), list.width() / 2);
  list.resize(200 + kBorders, 100);
  list.SetSpliter(150);
  list.SetMinSize(60);
  // Raising MinSize moves the split at once: 200 - 60 - 1 = 139, so 150 no longer fits.
  EXPECT_EQ(list.Spliter(), 139);
  list.resize(100 + kBorders, 100);
  list.SetItemCount(1);  // lays the hidden list out
  // At a width of 100 the upper limit is 39, less than MinSize, so the split lands on 60.
  EXPECT_EQ(list.Spliter(), 60);
  EXPECT_EQ(list.MinSize(), 60);
  // A negative MinSize is ignored, leaving the old value in force.
  list.SetMinSize(-1);
  EXPECT_EQ(list.MinSize(), 60);
}

// A shown list of twenty rows with the focus.
class StackListBoxShown : public testing::Test {
protected:
  void SetUp() override {
    window.resize(300, 200);
    auto* layout = new QVBoxLayout(&window);
    list = new StackListBoxCells(&window);
    layout->addWidget(list);
    list->SetItemCount(20);
    window.show();
    window.activateWindow();
    // Keyboard focus is given only within an active window, so the focus checks would mean nothing
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus();
  }
  // The capture manager is one shared instance, and a test that stops in the middle of a drag
  // would otherwise leave its list holding the capture.
  void TearDown() override { TCaptureManager::Instance().ReleaseCapture(); }

  QWidget window;
  // Owned by the window as its child widget, so it is not deleted here.
  StackListBoxCells* list = nullptr;
};

TEST_F(StackListBoxShown, APressInTheSplitBandDragsTheSplitAndSelectsNothing) {
  struct Row {
    const char* name;
    int offset;  // from the split
    bool drags;
  };
  // The band runs from 2 pixels left of the split to 1 right of it. With the split at 100, presses
  // at 98 to 101 drag, and 97 and 102 select.
  const Row rows[] = {{"3 left", -3, false}, {"2 left", -2, true}, {"on it", 0, true},
                      {"1 right", 1, true},  {"2 right", 2, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    list->SetSpliter(100);
    // Clearing the selection lets the press show its effect: y = 5 lies in row 0, so a press
    // outside the band makes the index 0, and one inside leaves it at -1.
    list->SetItemIndex(-1);
    SendMouse(list->Client(), QEvent::MouseButtonPress, QPoint(100 + row.offset, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(list->SplitDragging(), row.drags);
    EXPECT_EQ(list->ItemIndex(), row.drags ? -1 : 0);
    // The move also leaves the first row, so it shows that the drag follows x alone.
    SendMouse(list->Client(), QEvent::MouseMove, QPoint(140, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(list->Spliter(), row.drags ? 140 : 100);
    SendMouse(list->Client(), QEvent::MouseButtonRelease, QPoint(140, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(list->SplitDragging());
  }
}

TEST_F(StackListBoxShown, ADragPastTheEdgesStopsAtThem) {
  list->SetSpliter(100);
  SendMouse(list->Client(), QEvent::MouseButtonPress, QPoint(100, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(list->Client(), QEvent::MouseMove, QPoint(-40, 5), Qt::NoButton, Qt::LeftButton);
  // No MinSize is set here, so the split may go to the very edges, from 0 to the client width less
  // 1.
  EXPECT_EQ(list->Spliter(), 0);
  SendMouse(list->Client(), QEvent::MouseMove, QPoint(5000, 5), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(list->Spliter(), list->ClientRect().width() - 1);
  // Losing the capture ends the drag.
  QWidget other;
  // Another widget takes the capture without any button release, and the drag must not go on after
  // that.
  TCaptureManager::Instance().SetCapture(&other);
  EXPECT_FALSE(list->SplitDragging());
}

TEST_F(StackListBoxShown, ThePointerShowsTheSplitCursorOverTheBandOnly) {
  list->SetSpliter(100);
  SendMouse(list->Client(), QEvent::MouseMove, QPoint(99, 5), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(list->Client()->cursor().shape(), CursorOf(crHSplit).shape());
  SendMouse(list->Client(), QEvent::MouseMove, QPoint(120, 5), Qt::NoButton, Qt::NoButton);
  // Outside the band the cursor is unset, not replaced by an arrow, so the client shows its
  // parent's cursor again.
  EXPECT_FALSE(list->Client()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(StackListBoxShown, TheEditorCoversTheCurrentRowBeyondItsEdges) {
  struct Row {
    const char* name;
    bool flat;
    int32_t index;
    int32_t top;
    int above;
  };
  const Row rows[] = {{"raised rows", false, 3, 0, 1}, {"flat rows", true, 3, 0, 2}, {"scrolled", false, 12, 8, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    list->SetFlat(row.flat);
    list->SetItemIndex(row.index);
    // The top row is set after the current row, so that selecting a row cannot scroll the list
    // away from the position the expected rectangle is computed for.
    list->SetTopIndex(row.top);
    ASSERT_EQ(list->TopIndex(), row.top);
    const int h = list->ItemHeight();
    // The editor reaches 2 pixels past both sides, 1 below the row, and 1 or 2 above it. For row
    // 12 with row 8 on top, it starts at 4 * h - 1 and is h + 2 high.
    const QRect expected(-2, (row.index - row.top) * h - row.above, list->ClientRect().width() + 4, h + row.above + 1);
    EXPECT_EQ(list->EditorRect(), expected);
    ASSERT_NE(list->Editor(), nullptr);
    EXPECT_EQ(list->Editor()->geometry(), expected);
    EXPECT_EQ(list->Editor()->parentWidget(), list->Client());
  }
}

TEST_F(StackListBoxShown, EachRowGetsItsOwnEditorAndTheFocusFollows) {
  list->SetItemIndex(2);
  ASSERT_NE(list->Editor(), nullptr);
  // The list had the focus from SetUp, and the new editor takes it over.
  EXPECT_EQ(QApplication::focusWidget(), list->Editor());
  list->SetItemIndex(5);
  list->SetItemIndex(-1);
  // The old editor is given back before the next one is made, so two never exist together. Index
  // -1 gives one back and makes none, and the focus returns to the list.
  EXPECT_EQ(list->log, (Log{"create 2", "destroy 2", "create 5", "destroy 5"}));
  EXPECT_EQ(list->Editor(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), list);
  // The list's own focus goes on to the editor.
  list->SetItemIndex(7);
  list->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), list->Editor());
}

TEST_F(StackListBoxShown, ItemHeightFollowsTheFont) {
  QFont big = list->font();
  big.setPixelSize(30);
  list->setFont(big);
  // Measured from the same font, not written as a number, since the height depends on the fonts
  // installed.
  EXPECT_EQ(list->ItemHeight(), QFontMetrics(big).height());
}

TEST_F(StackListBoxShown, CellsShowTheirTextsAndTheCurrentRowsValueCellIsWhite) {
  list->SetFlat(false);
  list->SetSpliter(100);
  list->SetItemIndex(1);
  // The editor covers row 1 on the screen; the image below it is what the list paints.
  const QImage image = list->PaintClient().copy();
  const int h = list->ItemHeight();
  // Counts the pixels that differ from the background, so any text gives more than 0 and an
  // untouched cell exactly 0. The loops include bottom() and right() because QRect returns the
  // last pixel inside, not the one after it.
  auto ink = [&](const QRect& area, TColor background) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (FromQColor(image.pixelColor(x, y)) != FromQColor(ToQColor(background))) ++count;
    return count;
  };
  const TColor face = list->Color();
  // The areas stay 2 pixels off the row's top and bottom and clear of the split at 100, so edge
  // lines are not counted as text.
  const QRect name0(3, 2, 90, h - 4), value0(104, 2, 90, h - 4);
  const QRect name1(3, h + 2, 90, h - 4), value1(104, h + 2, 90, h - 4);
  EXPECT_GT(ink(name0, face), 0);
  EXPECT_GT(ink(value0, face), 0);
  EXPECT_GT(ink(name1, face), 0);
  EXPECT_EQ(ink(value1, clWindow), 0) << "the current row's value is the editor's";
  EXPECT_EQ(FromQColor(image.pixelColor(150, h + h / 2)), FromQColor(ToQColor(clWindow)));
  EXPECT_EQ(FromQColor(image.pixelColor(150, h / 2)), FromQColor(ToQColor(face)));
  // The corner an edge leaves out shows the row's colour.
  EXPECT_EQ(FromQColor(image.pixelColor(list->ClientRect().width() - 1, 3 * h)), FromQColor(ToQColor(face)));
}

TEST(StackListBoxText, ATextWiderThanItsCellEndsWithAnEllipsis) {
  QImage image(120, 20, QImage::Format_RGB32);
  QImage expected(120, 20, QImage::Format_RGB32);
  // The cell covers columns 10 to 69, which makes 9 and 70 the nearest columns that must stay
  // white.
  const QRect cell(10, 0, 60, 20);
  const std::string wide = "an entry far wider than its cell";
  TCanvas canvas(image);
  TCanvas reference(expected);
  // Both images get the same font and white background, so a difference between them can come only
  // from the text drawn.
  for (TCanvas* c : {&canvas, &reference}) {
    c->SetFont(QApplication::font());
    c->FillRect(QRect(0, 0, 120, 20), 0xFFFFFF);
  }
  DrawCellText(canvas, cell, 1, wide);
  const QString shown =
      QFontMetrics(QApplication::font()).elidedText(QString::fromStdString(wide), Qt::ElideRight, cell.width() - 1);
  // Guards against a font so narrow that the whole text fits, in which case the comparison would
  // prove nothing about the ellipsis.
  ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
  // The text already shortened by Qt goes through the same function and now fits, so equal images
  // mean DrawCellText shortened the long one in the same way.
  DrawCellText(reference, cell, 1, shown.toStdString());
  EXPECT_EQ(image, expected);
  // Nothing lands outside the cell.
  for (int y = 0; y < 20; ++y)
    for (int x : {0, 9, 70, 119}) EXPECT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

}  // namespace
}  // namespace qm
