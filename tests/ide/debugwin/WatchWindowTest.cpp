/*
 * Drives the watch window and its list model against a real watch list, with a channel that
 * records command words in place of a debugger. Watches go in through the list, by a drop or
 * through a dialog answered by a lambda; values come in through Answer, which plays the module's
 * reply. The results are read from the window's rows, from the model and from grabbed pixels.
 * Histories and global objects have to exist before the window is made and must outlast it. The
 * text splitting and the cutting of a value line are tested on their own, without a window.
 */
#include "ide/debugwin/WatchWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "debug/session/DebugCommandChannel.h"
#include "debug/session/WatchList.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/debugwin/WatchDialog.h"
#include "ide/debugwin/WatchDropTarget.h"
#include "ide/debugwin/WatchListModel.h"
#include "ide/debugwin/WatchValueCell.h"
#include "platform/gui/Action.h"
#include "platform/gui/Color.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "platform/os/GuiCallQueue.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NfListView.h"

namespace qm {
namespace {

using WatchTexts = std::vector<std::u16string>;

// The command words the lists send, in order.
class WatchWindowChannel : public TDebugCommandChannel {
public:
  void SendCommandFrames(std::string_view frames) override {
    // Within one call the words are grouped by kind, GETW before GEOW before ADDW, wherever they
    // stand in the frames; between calls the order is kept. The search goes on 4 characters later,
    // past the word just found.
    for (const char* word : {"GETW", "GEOW", "ADDW"})
      for (size_t at = frames.find(word); at != std::string_view::npos; at = frames.find(word, at + 4))
        words.emplace_back(word);
  }
  std::vector<std::string> words;
};

class WatchWindowChangeCounter {
public:
  void Changed(TObject*) { ++count; }
  // Built from the object and the method, so a second call gives the event that RemoveNotifyEvent
  // needs to find the first.
  TNotifyEvent Event() { return TNotifyEvent::Of<&WatchWindowChangeCounter::Changed>(this); }
  int count = 0;
};

class WatchWindowTest : public testing::Test {
protected:
  void SetUp() override {
    CreateHistories();
    CreateGlobalObjects();
    watches.SetChannel(&module);
  }
  // The window goes first because it refers to the watches and the globals. Queued calls are run
  // while those still exist. The dialog runner is set back because a test's lambda may hold
  // references to its locals, which are gone by now.
  void TearDown() override {
    window.reset();
    GuiCallQueue().ProcessPending();
    TWatchWindow::RunDialog() = [](TWatchDialog& dialog) { return dialog.ShowModal() == TModalResult::mrOk; };
    FreeGlobalObjects();
    FreeHistories();
  }
  TWatchWindow& MakeWindow() {
    window = std::make_unique<TWatchWindow>(nullptr, &watches);
    window->SetName("WatchWindow");
    window->resize(400, 200);
    return *window;
  }
  void Add(const char16_t* expression) {
    watches.AddWatch(expression, true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  }
  WatchTexts RowTexts() const {
    WatchTexts texts;
    for (const TWatchListItem* watch : window->Rows()) texts.push_back(watch->Expression());
    return texts;
  }
  // Reads the index each watch holds, in the order of the rows; in step, the result is 0, 1, 2 and
  // so on.
  std::vector<int32_t> RowIndexes() const {
    std::vector<int32_t> indexes;
    for (const TWatchListItem* watch : window->Rows()) indexes.push_back(watch->Index);
    return indexes;
  }
  // Plays the module's reply for the watch at index. In these tests type 0 is a scalar with a
  // leading comma, 1 an array and 2 a hash. The queue is run at once so that the value has reached
  // the window when the call returns.
  void Answer(int32_t index, int32_t type, std::string_view value) {
    watches.ModuleDidEvaluateWatch({index, type, value});
    GuiCallQueue().ProcessPending();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // Sent straight to the list, so the test does not depend on which widget has the focus.
    QApplication::sendEvent(&window->List(), &press);
  }
  bool Enabled(const char* action) {
    TCustomAction* found = window->Action(action);
    // Update works out the enabled state from the current selection and watches; without it the
    // state of an earlier moment could be read.
    found->Update();
    return found->Enabled();
  }

  WatchWindowChannel module;
  TWatchList watches;
  // Declared after watches and therefore destroyed before them, even if TearDown did not reset it.
  std::unique_ptr<TWatchWindow> window;
};

// The items of an array value as the module sends them: a 4-byte little-endian length, the bytes.
std::string WatchWindowItems(const std::vector<std::string>& items) {
  std::string value;
  for (const std::string& item : items) {
    const auto size = static_cast<uint32_t>(item.size());
    // Lowest byte first: a size of 3 becomes 03 00 00 00. The size is unsigned, so the shifts
    // bring in zeros.
    for (int shift = 0; shift < 32; shift += 8) value += static_cast<char>((size >> shift) & 0xFF);
    value += item;
  }
  return value;
}

TEST(WatchDropText, LinesAreSplitAtEveryLineEndTrimmedAndEmptyOnesLeftOut) {
  // CR LF, CR and LF each end a line. Only ASCII blanks and tabs at the ends are trimmed: the
  // ideographic space U+3000 stays, and with it the blank in front of it.
  const struct {
    std::u16string text;
    WatchTexts expected;
  } cases[] = {
      {u"$a\r\n  @b  \r\n\r\n%c", {u"$a", u"@b", u"%c"}},
      {u"$a\r@b\n%c\n", {u"$a", u"@b", u"%c"}},
      {u"\t$h{'日本'} \u3000", {u"$h{'日本'} \u3000"}},
      {u"  \r\n\n", {}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WatchExpressionsOf(c.text), c.expected);
}

TEST_F(WatchWindowTest, DroppedTextAddsOneEnabledWatchPerLineWithOneNotification) {
  MakeWindow().show();
  WatchWindowChangeCounter changes;
  watches.AddNotifyEvent(changes.Event());
  QMimeData mime;
  mime.setText(QString::fromUtf16(u"$a\r\n  @b  \r\n\r\n%c"));
  QWidget* viewport = window->List().viewport();
  const QPointF at(10, 10);
  // The enter event goes first, as in a real drag. Both events offer copy and move, so the drop
  // has a choice and the check on its action means something.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);

  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "the source keeps its text";
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$a", u"@b", u"%c"}));
  // Three watches but one notice: the lines are added as a group, not one by one.
  EXPECT_EQ(changes.count, 1);
  for (int32_t i = 0; i < watches.Count(); ++i) {
    EXPECT_TRUE(watches.Items(i).Enabled());
    EXPECT_EQ(watches.Items(i).CharCode(), TCharCode::ccUnknown);
    EXPECT_EQ(watches.Items(i).Style(), TWatchStyle::Default);
  }
  // The counter is a local and dies before the fixture's list, so its event must be taken out
  // first.
  watches.RemoveNotifyEvent(changes.Event());
}

TEST_F(WatchWindowTest, WatchesAreEvaluatedOnlyWhileTheWindowShows) {
  Add(u"$x");
  // Made active before the window exists, so that visibility alone decides below whether values
  // are asked for.
  watches.SetActive(true);
  MakeWindow();
  EXPECT_FALSE(watches.AutoEvaluate()) << "made hidden";
  module.words.clear();
  watches.RefreshWatches();
  Add(u"$y");
  // The module is still told of the new watch while the window is hidden; only the request for
  // values, GETW, waits.
  EXPECT_EQ(module.words, std::vector<std::string>{"ADDW"}) << "no value asked for while hidden";

  module.words.clear();
  window->show();
  EXPECT_TRUE(watches.AutoEvaluate());
  // Showing sends one request although there are two watches, $x and $y.
  EXPECT_EQ(module.words, std::vector<std::string>{"GETW"}) << "showing asks for every value";
  module.words.clear();
  watches.RefreshWatches();
  EXPECT_EQ(module.words, std::vector<std::string>{"GETW"});

  window->hide();
  EXPECT_FALSE(watches.AutoEvaluate());
  module.words.clear();
  watches.RefreshWatches();
  EXPECT_TRUE(module.words.empty());
  watches.SetActive(false);
}

TEST_F(WatchWindowTest, ListNoticesKeepRowsInStepAndDisplayIndexesEqualRows) {
  MakeWindow();
  Add(u"$a");
  Add(u"$b");
  Add(u"$c");
  EXPECT_EQ(RowIndexes(), (std::vector<int32_t>{0, 1, 2}));
  // Taking out the middle watch moves $c from 2 to 1; its index has to follow the row.
  watches.DeleteWatch(1);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$a", u"$c"}));
  EXPECT_EQ(RowIndexes(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(window->List().model()->rowCount(), 2);
  watches.Clear();
  EXPECT_TRUE(window->Rows().empty());
  EXPECT_EQ(window->List().model()->rowCount(), 0);
}

TEST_F(WatchWindowTest, ReorderingWithTheKeysIsKeptThroughAStoreRoundTrip) {
  MakeWindow().show();
  Add(u"$a");
  Add(u"$b");
  Add(u"$c");
  window->Select(0);
  // Both Ctrl and Shift with an arrow key move the selected watch itself, and the selection goes
  // with it: $a goes from row 0 to 1 and then to 2.
  Key(Qt::Key_Down, Qt::ControlModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$b", u"$c", u"$a"}));
  EXPECT_EQ(window->Selected(), 2);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$b", u"$c", u"$a"})) << "not beyond the last row";
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$b", u"$a", u"$c"}));

  const std::filesystem::path store = test::TestFolder() / "watch-order.qnd";
  watches.SaveToFile(store);
  // Emptied first, so the order checked below can only come from the stored file.
  watches.Clear();
  watches.LoadFromFile(store);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$b", u"$a", u"$c"}));
  EXPECT_EQ(RowIndexes(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(WatchWindowTest, ColumnClicksAlternateTheDirectionWhateverTheColumn) {
  MakeWindow();
  Add(u"$b");
  Add(u"$C");
  Add(u"$a");
  Answer(0, 0, ",zz");
  Answer(1, 0, ",y");
  Answer(2, 0, ",X");
  // Selects $C, whose watch the selection must follow through the sort.
  window->Select(1);
  WatchWindowChangeCounter changes;
  // Counting starts after the answers, so the count of 3 below is one notice for each sort.
  watches.AddNotifyEvent(changes.Event());
  // Emitting the header's signal stands for a click and takes the same way as one.
  window->List().header()->sectionClicked(0);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$a", u"$b", u"$C"})) << "ascending, ignoring case";
  EXPECT_EQ(RowIndexes(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(window->Selected(), 2) << "the selected watch stays selected";
  window->SortByColumn(0);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$C", u"$b", u"$a"}));
  // The direction turns with each sort and does not start afresh for another column: ascending,
  // descending, and now ascending again, by value.
  window->SortByColumn(1);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$a", u"$C", u"$b"})) << "values X, y, zz";
  EXPECT_EQ(changes.count, 3);
  watches.RemoveNotifyEvent(changes.Event());
}

TEST_F(WatchWindowTest, HexValuesSortByLengthBeforeTheirDigits) {
  MakeWindow();
  for (const char16_t* name : {u"$big", u"$small"})
    watches.AddWatch(name, true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Binary);
  Answer(0, 0, ",AB");  // 41 42
  Answer(1, 0, ",z");   // 7A
  // Compared digit by digit "41 42" would come before "7A"; with the length first the single byte
  // is the smaller, as with numbers.
  window->SortByColumn(1);
  EXPECT_EQ(RowTexts(), (WatchTexts{u"$small", u"$big"}));
}

TEST_F(WatchWindowTest, ValuesInMixedDisplayFormatsSortWithoutLeavingTheRows) {
  MakeWindow();
  // The value order takes its rule from the first watch compared, so it need not be consistent.
  const TWatchStyle styles[] = {TWatchStyle::Hex, TWatchStyle::Default, TWatchStyle::Binary, TWatchStyle::Default,
                                TWatchStyle::Hex, TWatchStyle::Default, TWatchStyle::Binary, TWatchStyle::Default};
  // Short, long, empty and differently cased values under mixed styles, so that the rule changes
  // with the pair compared.
  const char* const values[] = {",9", ",b", ",AAA", ",a", ",12345678901", ",C", ",", ",zz"};
  for (size_t i = 0; i < std::size(styles); ++i)
    watches.AddWatch(u"$v" + std::u16string(1, static_cast<char16_t>(u'0' + i)), true, TCharCode::ccUnknown,
                     TCharCode::ccUnknown, styles[i]);
  for (size_t i = 0; i < std::size(values); ++i) Answer(static_cast<int32_t>(i), 0, values[i]);
  // Four sorts take in both directions twice. std::sort may run past its range when the comparison
  // is not consistent, so any change to the sort has to keep coping with such an order.
  for (int click = 0; click < 4; ++click) {
    window->SortByColumn(1);
    ASSERT_EQ(window->Rows().size(), std::size(styles));
    std::vector<int32_t> indexes = RowIndexes();
    // The order itself is left open. What counts is that all eight watches are still there and
    // numbered by row.
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  }
}

TEST_F(WatchWindowTest, AWatchThatGoesWhileItsDialogShowsIsLeftAlone) {
  MakeWindow();
  Add(u"$gone");
  window->Select(0);
  // The selected watch is destroyed while its own dialog is open, and the dialog then reports OK.
  // The edit must find out that the watch is gone before it writes the new values, and must not
  // add one in its place.
  TWatchWindow::RunDialog() = [this](TWatchDialog& dialog) {
    watches.Clear();  // the project closed meanwhile
    dialog.SetValues({u"$new"});
    return true;
  };
  window->Action("Watch_Edit")->Execute();
  EXPECT_EQ(watches.Count(), 0);
  EXPECT_TRUE(window->Rows().empty());
}

TEST_F(WatchWindowTest, ActionsFollowTheSelectionAndTheWatches) {
  MakeWindow();
  // These need a selected row, even the two that act on all watches; Watch_EnableAll needs only a
  // watch in the list.
  const char* const bySelection[] = {"Watch_Delete", "Watch_ToggleEnable", "Watch_DeleteAll", "Watch_DisableAll",
                                     "Watch_Edit"};
  EXPECT_TRUE(Enabled("Watch_Add"));
  EXPECT_FALSE(Enabled("Watch_EnableAll"));
  Add(u"$a");
  Add(u"$b");
  EXPECT_TRUE(Enabled("Watch_EnableAll"));
  for (const char* name : bySelection) EXPECT_FALSE(Enabled(name)) << name;
  window->Select(1);
  for (const char* name : bySelection) EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_TRUE(window->Action("Watch_ToggleEnable")->Checked());

  window->Action("Watch_ToggleEnable")->Execute();
  EXPECT_FALSE(watches.Items(1).Enabled());
  // Watch 1 is off already; this turns off watch 0 as well, so that Watch_EnableAll has two to
  // bring back.
  window->Action("Watch_DisableAll")->Execute();
  EXPECT_FALSE(watches.Items(0).Enabled());
  window->Action("Watch_EnableAll")->Execute();
  EXPECT_TRUE(watches.Items(0).Enabled() && watches.Items(1).Enabled());
  window->Action("Watch_Delete")->Execute();
  EXPECT_EQ(RowTexts(), WatchTexts{u"$a"});
  // A selection is set again because Watch_DeleteAll is disabled without one.
  window->Select(0);
  window->Action("Watch_DeleteAll")->Execute();
  EXPECT_EQ(watches.Count(), 0);

  std::vector<std::string> menu;
  TMenuItem& items = window->PopupMenu().Items();
  for (int i = 0; i < items.Count(); ++i) menu.push_back(items.Item(i)->IsLine() ? "-" : items.Item(i)->Caption());
  EXPECT_EQ(menu, (std::vector<std::string>{"追加(&A)...", "プロパティ(&P)...", "削除(&D)", "-", "有効(&E)", "-",
                                            "すべて有効化(&N)", "すべて無効化(&T)", "すべて削除(&C)", "-",
                                            "ドッキング可能(&X)", "ドッキングビュー(&Z)"}));
}

TEST_F(WatchWindowTest, AddAndEditGoThroughTheDialog) {
  MakeWindow();
  // The text selected in the source is offered as the expression of a new watch.
  window->SelectedSourceText = [] { return std::u16string(u"$選択"); };
  QString caption;
  TWatchDialogValues shown;
  // Notes what the dialog holds on opening before overwriting it. It captures locals by reference,
  // so it must not stay set after the test.
  TWatchWindow::RunDialog() = [&](TWatchDialog& dialog) {
    caption = dialog.Caption();
    shown = dialog.GetValues();
    dialog.SetValues({u"@list", TCharCode::ccEUCJP, TCharCode::ccSJIS, false, TWatchStyle::Array});
    return true;
  };
  window->Action("Watch_Add")->Execute();
  EXPECT_EQ(caption, QString::fromUtf8("監視式の追加"));
  EXPECT_EQ(shown.Expression, u"$選択");
  EXPECT_TRUE(shown.Enabled);
  ASSERT_EQ(watches.Count(), 1);
  const TWatchListItem& added = watches.Items(0);
  EXPECT_EQ(added.Expression(), u"@list");
  EXPECT_FALSE(added.Enabled());
  // The result's code comes first in the values and the expression's second: EUC for the one, SJIS
  // for the other.
  EXPECT_EQ(added.ResultCharCode(), TCharCode::ccEUCJP);
  EXPECT_EQ(added.CharCode(), TCharCode::ccSJIS);
  EXPECT_EQ(added.Style(), TWatchStyle::Array);

  window->Select(0);
  TWatchWindow::RunDialog() = [&](TWatchDialog& dialog) {
    shown = dialog.GetValues();
    dialog.SetValues({u"$h", TCharCode::ccUnknown, TCharCode::ccUnknown, true, TWatchStyle::Hash});
    return true;
  };
  // Return on a selected row opens the same edit as the action, and the dialog now starts with the
  // watch's own values.
  Key(Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(shown.Expression, u"@list");
  EXPECT_EQ(shown.Style, TWatchStyle::Array);
  EXPECT_EQ(shown.CharCode, TCharCode::ccSJIS);
  // The edit changes the watch in place: item 0 has the new expression and style.
  EXPECT_EQ(watches.Items(0).Expression(), u"$h");
  EXPECT_EQ(watches.Items(0).Style(), TWatchStyle::Hash);

  TWatchWindow::RunDialog() = [](TWatchDialog&) { return false; };
  window->Action("Watch_Add")->Execute();
  EXPECT_EQ(watches.Count(), 1) << "cancel adds nothing";
}

TEST(WatchValueCell, TheLineIsCutWithAnEllipsisLikeTheWholeTextWouldBe) {
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  // 1 + 5000 * 6 = 30001 characters, far more than any tested width can show.
  std::u16string longText = u"(";
  for (int i = 0; i < 5000; ++i) longText += u"'項目', ";
  const struct {
    std::u16string text;
    int width;
  } cases[] = {{u"short", 200}, {longText, 150}, {longText, 2000}, {u"ab\ncd", 300}, {u"abcdef", 1}};
  for (const auto& c : cases) {
    QString whole = QString::fromStdU16String(c.text);
    // The line shows a line feed as a blank, so the text given to Qt for comparison gets the same
    // change.
    whole.replace(u'\n', u' ');
    // Qt's result for the whole text is the measure: a shortcut that looks only at the start of a
    // long value must give exactly the same string, even at a width of 1.
    EXPECT_EQ(ElidedWatchLine(metrics, c.text, c.width), metrics.elidedText(whole, Qt::ElideRight, c.width))
        << c.text.size() << " at " << c.width;
  }
  EXPECT_TRUE(ElidedWatchLine(metrics, longText, 150).endsWith(QChar(0x2026)));
}

// Pixels of a strong red, the update colour below, in the rectangle.
int RedPixels(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Smoothed glyph edges mix with the background, so a range of strong reds counts instead of
      // the exact colour.
      if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++count;
    }
  return count;
}

TEST_F(WatchWindowTest, ChangedValuesAreDrawnInTheUpdateColour) {
  EnvironmentOption->UpdateColor = RGB(255, 0, 0);
  MakeWindow().show();
  Add(u"$same");
  Add(u"$changed");
  Answer(0, 0, ",WWWW");
  Answer(1, 0, ",WWWW");
  // The second equal answer makes $same unchanged; $changed has had only its first answer, which
  // counts as a change.
  Answer(0, 0, ",WWWW");
  ASSERT_FALSE(watches.Items(0).Changed());
  ASSERT_TRUE(watches.Items(1).Changed());
  // A selected row may be drawn in the highlight colours, which would disturb the count of red
  // pixels.
  window->List().clearSelection();
  // The view puts off its layout; this does it now, so that the cells have their places before
  // they are grabbed and measured.
  window->List().doItemsLayout();
  const QImage image = window->List().viewport()->grab().toImage();
  const auto cell = [&](int row) { return window->List().visualRect(window->Model().index(row, 1)); };
  EXPECT_EQ(RedPixels(image, cell(0)), 0);
  EXPECT_GT(RedPixels(image, cell(1)), 0);
  EXPECT_EQ(window->Model().data(window->Model().index(1, 1), TWatchListModel::ValueTextRole).toString(),
            QString("WWWW"));
}

TEST_F(WatchWindowTest, ArrayValuesShowTheirItems) {
  MakeWindow();
  Add(u"@list");
  Answer(0, 1, WatchWindowItems({"1", "two"}));
  EXPECT_EQ(window->Model().ValueOf(watches.Items(0)).Display, u"('1', 'two')");
  EXPECT_EQ(window->Model().ValueOf(watches.Items(0)).ImageIndex, kWatchImageArray);
}

TEST_F(WatchWindowTest, JapaneseValuesShowTheSameInEveryCodeDetectedOrGiven) {
  MakeWindow();
  // What the module sends for a scalar, an array and a hash of a script in each code.
  const struct {
    TCharCode code;
    std::string scalar;
    std::vector<std::string> array;
    std::vector<std::string> hash;
  } cases[] = {
      {TCharCode::ccSJIS, "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67", {"\x82\xE8\x82\xF1\x82\xB2", "\x82\xDD\x82\xA9\x82\xF1"}, {"\x90\xD4\x82\xA2", "\x82\xE8\x82\xF1\x82\xB2"}},
      {TCharCode::ccEUCJP, "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8", {"\xA4\xEA\xA4\xF3\xA4\xB4", "\xA4\xDF\xA4\xAB\xA4\xF3"}, {"\xC0\xD6\xA4\xA4", "\xA4\xEA\xA4\xF3\xA4\xB4"}},
      {TCharCode::ccUTF8n, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88", {"\xE3\x82\x8A\xE3\x82\x93\xE3\x81\x94", "\xE3\x81\xBF\xE3\x81\x8B\xE3\x82\x93"}, {"\xE8\xB5\xA4\xE3\x81\x84", "\xE3\x82\x8A\xE3\x82\x93\xE3\x81\x94"}},
  };
  for (const auto& c : cases) {
    // Each code is tried twice: left for the program to detect from the bytes, and named outright.
    for (const TCharCode resultCode : {TCharCode::ccUnknown, c.code}) {
      // Shows both codes as one number in a failure message, the script's in front.
      SCOPED_TRACE(static_cast<int>(c.code) * 10 + static_cast<int>(resultCode));
      watches.Clear();
      for (const char16_t* name : {u"$text", u"@fruit", u"%colour"})
        watches.AddWatch(name, true, resultCode, TCharCode::ccUnknown, TWatchStyle::Default);
      Answer(0, 0, "," + c.scalar);
      Answer(1, 1, WatchWindowItems(c.array));
      // A hash comes as one flat list, key then value; the display joins each pair with an arrow.
      Answer(2, 2, WatchWindowItems(c.hash));
      const auto shown = [&](int row) {
        return window->Model().data(window->Model().index(row, 1), TWatchListModel::ValueTextRole).toString();
      };
      EXPECT_EQ(shown(0), QString::fromUtf8("日本語のテキスト"));
      EXPECT_EQ(shown(1), QString::fromUtf8("('りんご', 'みかん')"));
      EXPECT_EQ(shown(2), QString::fromUtf8("('赤い' => 'りんご')"));
    }
  }
}

}  // namespace
}  // namespace qm
