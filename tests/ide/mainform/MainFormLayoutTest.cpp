// The main window's layout around its client area, and the files dropped on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "ide/options/RegistryKeys.h"
#include "platform/gui/MainMenu.h"
#include "platform/os/Registry.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CoolDockBar.h"
#include "ui/EditorStatusBar.h"
#include "ui/XControlBar.h"

namespace qm {
namespace {

using MainFormLayout = test::MainFormFixture;

// Every bar stored empty: the tool windows float as on a start after the user emptied the bars.
void StoreEmptyDockLayouts() {
  // Call this before the window is made. Each bar gets a value of zero length, which is not the
  // same as no value: the layout exists and holds nothing. A failed ASSERT leaves only this
  // helper, not the test that called it.
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(std::string(kProgramRegistryRoot) + "\\Window", true));
  for (const char* bar : {"CoolDockBar1", "CoolDockBar2", "CoolDockBar3", "CoolDockBar4"})
    registry.WriteBinaryData(bar, "", 0);
}

TEST_F(MainFormLayout, BarsTakeTheirSidesInTheirOrderAndTheClientAreaTheRest) {
  StoreEmptyDockLayouts();
  TMainForm& main = MakeMainForm();
  // Bars of sizes that tell them apart; empty toolbar bars take none.
  const int thick[4] = {10, 20, 30, 40};
  // The control bars measure 10, 20, 30 and 40 and the docking bars 11, 21, 31 and 41. No two are
  // alike, so a swapped pair or a wrong order puts some bar at the wrong place.
  for (int bar = 0; bar < 4; ++bar) {
    // With automatic sizing off, the fixed size set next is the one the layout works with.
    main.XControlBar(bar)->SetAutoSize(false);
    main.XControlBar(bar)->setFixedSize(thick[bar], thick[bar]);
    main.CoolDockBar(bar)->setFixedSize(thick[bar] + 1, thick[bar] + 1);
  }
  main.resize(800, 600);
  ShowMainForm(main);
  // One pixel wider than before, so that a real resize reaches the window once it is shown; the
  // expected positions below count from 801.
  main.resize(801, 600);
  // QRect::bottom() is the last row inside the rectangle, so one more gives the first free row
  // under the menu.
  const int menu = main.MainMenu1().MenuBar()->geometry().bottom() + 1;
  const int status = main.EditorStatusBar().height();
  ASSERT_GT(menu, 0);
  ASSERT_GT(status, 0);

  struct TRow {
    const QWidget* control;
    QPoint topLeft;
  };
  // From the outside in: the top side takes 10 + 11 = 21 pixels under the menu, the bottom side 20
  // + 21 = 41 above the status bar, and the left and right bars share the height between top and
  // low.
  const int bottom = 600 - status;
  const int top = menu + 10 + 11;
  const int low = bottom - 20 - 21;
  const TRow rows[] = {
      {main.XControlBar(0), {0, menu}},
      {main.CoolDockBar(0), {0, menu + 10}},
      {&main.EditorStatusBar(), {0, bottom}},
      {main.XControlBar(1), {0, bottom - 20}},
      {main.CoolDockBar(1), {0, bottom - 20 - 21}},
      {main.XControlBar(2), {0, top}},
      {main.CoolDockBar(2), {30, top}},
      {main.XControlBar(3), {801 - 40, top}},
      {main.CoolDockBar(3), {801 - 40 - 41, top}},
  };
  for (const TRow& row : rows) EXPECT_EQ(row.control->pos(), row.topLeft) << row.control->objectName().toStdString();
  EXPECT_EQ(main.EditorStatusBar().width(), 801);
  // A QRect made of two points includes its lower right corner, hence the -1. The client area runs
  // from x = 61 to 801 - 81 - 1 = 719, which is 659 pixels wide.
  EXPECT_EQ(main.MDIArea()->geometry(), QRect(QPoint(30 + 31, top), QPoint(801 - 40 - 41 - 1, low - 1)));
}

TEST_F(MainFormLayout, EmptyDockingBarsLeaveTheClientAreaBetweenMenuAndStatusBar) {
  StoreEmptyDockLayouts();
  TMainForm& main = MakeMainForm();
  main.resize(600, 400);
  ShowMainForm(main);
  main.resize(640, 480);
  const int menu = main.MainMenu1().MenuBar()->geometry().bottom() + 1;
  EXPECT_EQ(main.MDIArea()->geometry(), QRect(0, menu, 640, 480 - menu - main.EditorStatusBar().height()));
  // Empty docking bars take no room across their sides.
  for (int bar = 0; bar < 4; ++bar) EXPECT_EQ(main.CoolDockBar(bar)->Thickness(), 0);
}

// A drop of the given URLs on the window, as the desktop delivers it.
bool Drop(QWidget& target, const QList<QUrl>& urls) {
  // Returns false when the window turns down the entering drag; the drop is then not sent, just as
  // Qt sends none to a widget that refused the drag. sendEvent delivers at once, so the data on
  // the stack outlives both events.
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
  return drop.isAccepted();
}

// Files on disk for the drops: only files that exist are taken.
std::string DropFile(const char* name) {
  // The folder is shared by these tests and a file of the same name is simply written again. The
  // full path is returned because the call log is compared with it.
  const std::filesystem::path folder = test::TestFolder() / "main-form-drops";
  std::filesystem::create_directories(folder);
  test::WriteWholeFile(folder / name, "1;\n");
  return (folder / name).string();
}

QUrl LocalUrl(const std::string& name) { return QUrl::fromLocalFile(QString::fromStdString(name)); }

TEST_F(MainFormLayout, DroppedFilesOpenProjectsFirstHtmlInABrowserAndTheRestDetected) {
  TMainForm& main = MakeMainForm();
  const std::string script = DropFile("a.pl"), project = DropFile("p.qnp"), page = DropFile("page.HTML"),
                    old = DropFile("old.htm"), notes = DropFile("notes.txt");
  // Creating the window may already have logged calls; only those of the drop are to count.
  calls.clear();
  // Seven URLs go in and five calls come out: the web address and the missing ".gone" file are
  // passed over. The project is third in the list but opens first, and the rest keep their order,
  // with ".HTML" and ".htm" both taken as pages.
  ASSERT_TRUE(Drop(main, {LocalUrl(script), QUrl("https://example.org/x.pl"), LocalUrl(project), LocalUrl(page),
                          LocalUrl(old), LocalUrl(notes), LocalUrl(script + ".gone")}));
  // The files may be opened after the drop event has returned, so the event loop runs until the
  // calls arrive. Waiting for at least five lets the comparison show any extra call.
  ASSERT_TRUE(test::RunLoopUntil([&] { return calls.size() >= 5; }));
  // The code of each file is detected (0).
  EXPECT_EQ(calls, (test::TCallLog{"OpenProject " + project, "OpenFile " + script + " 0", "OpenHtmlFile " + page,
                                   "OpenHtmlFile " + old, "OpenFile " + notes + " 0"}));
}

TEST_F(MainFormLayout, OnlyLocalFilesAreTakenAndNotWhileTheWindowIsDisabled) {
  TMainForm& main = MakeMainForm();
  const std::string script = DropFile("b.pl");
  calls.clear();
  // The result is ignored on purpose: whether the drag is accepted is left open, as long as
  // nothing is opened.
  Drop(main, {QUrl("https://example.org/a.pl")});
  main.setEnabled(false);
  EXPECT_FALSE(Drop(main, {LocalUrl(script)}));
  // Gives a delayed opening the chance to happen, so that the empty log means something.
  test::RunLoopIdle(3);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace qm
