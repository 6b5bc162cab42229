/*
 * Takes a main window's rectangle and maximised flag, its dock bar layouts, its tool windows'
 * state and three shared sizes through the registry and back by way of TWindowOption. A fake site
 * plays the main window, and the Load and Save helpers run a fresh option object over it, with
 * some tests reading or altering the stored values in between. Tests that save and then load use a
 * second site for the load, so what it shows must have come from the store. The key is deleted
 * before each test, because the registry outlives the fixture.
 */
#include "ide/options/WindowOption.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

#include "foundation/StoreIO.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"

namespace qm {
namespace {

// Load and Save pass just the root, so this must name the same subkey that TWindowOption uses
// below it; the tests open it directly to inspect or plant values.
const std::string kWindowKey = std::string(kProgramRegistryRoot) + "\\Window";

const char* ExpectedToolWindowName(TToolWindowKind window) {
  // Indexed by the enum value, so the names must stand in the order of TToolWindowKind, counted
  // from zero. A kind inserted in the enum needs its name at the same position here.
  static const char* const names[] = {"CodeExplore",   "MessageWindow", "WatchWindow", "BreakPointWindow",
                                      "ProjectWindow", "CGICueWindow",  "WinBarWindow"};
  return names[static_cast<int>(window)];
}

// The main window as the store sees it: a real window, tool windows that note what they were
// asked, and dock bars holding opaque layout bytes.
class TFakeLayoutSite : public TWindowLayoutSite {
public:
  QWidget window;
  std::vector<std::string> log;
  // Starting texts that no test saves, so a bar still holding one was not given a stored layout.
  std::array<std::string, kDockBarCount> layouts{"built-in 1", "built-in 2", "built-in 3", "built-in 4"};
  std::array<bool, kDockBarCount> failingLoad{};

  QWidget& MainWindow() override { return window; }
  std::string MainWindowName() const override { return "MainForm"; }
  void LoadToolWindowState(TToolWindowKind window, TStoreReader& reader) override {
    const std::string name = ExpectedToolWindowName(window);
    // The default of -1 puts a missing tag into the log as "load X -1", which tells it apart from
    // any tag written by a save.
    log.push_back("load " + name + " " + std::to_string(ReadIntegerDef(reader, name + ".Tag", -1)));
  }
  void SaveToolWindowState(TToolWindowKind window, TStoreWriter& writer) override {
    const std::string name = ExpectedToolWindowName(window);
    log.push_back("save " + name);
    // The log entry is pushed first, so the tag is the window's position in the save order counted
    // from 1: the first window saved writes 1, the seventh writes 7.
    writer.WriteInteger(name + ".Tag", static_cast<int32_t>(log.size()));
  }
  // Bars count from 0 in code and from 1 in the store: bar 0 is CoolDockBar1.
  std::string DockBarName(int bar) const override { return "CoolDockBar" + std::to_string(bar + 1); }
  std::string DockLayout(int bar) override { return layouts[static_cast<size_t>(bar)]; }
  void LoadDockLayout(int bar, const std::string& bytes) override {
    // Throws before the assignment, so a failed load leaves the bar's previous layout in place.
    if (failingLoad[static_cast<size_t>(bar)]) throw std::runtime_error("a layout this bar cannot read");
    layouts[static_cast<size_t>(bar)] = bytes;
  }
};

void Load(TFakeLayoutSite& site) { TWindowOption(site).LoadFromRegistry(kProgramRegistryRoot); }
void Save(TFakeLayoutSite& site) { TWindowOption(site).SaveToRegistry(kProgramRegistryRoot); }

// The available geometry leaves out space the desktop reserves, such as a task bar, so it can be
// smaller than the screen.
QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Window state and geometry reach a shown window through the event queue.
bool WaitUntil(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(10000);
  // The condition is tested before the deadline, so one that already holds succeeds without any
  // event being processed.
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class WindowOptionTest : public testing::Test {
protected:
  void SetUp() override {
    TRegistry registry;
    registry.DeleteKey(kWindowKey);
  }
  // Right and bottom are stored as left plus width and top plus height, one more than
  // QRect::right() and QRect::bottom() give. The key is opened with creation on because SetUp has
  // just deleted it.
  void WriteRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kWindowKey, true));
    registry.WriteInteger("MainForm.Left", left);
    registry.WriteInteger("MainForm.Top", top);
    registry.WriteInteger("MainForm.Right", right);
    registry.WriteInteger("MainForm.Bottom", bottom);
  }
};

TEST_F(WindowOptionTest, AFreshRegistryOpensTheMainWindowOverTheWholeWorkAreaNotMaximised) {
  TFakeLayoutSite site;
  // Small and away from the work area, so the expected geometry cannot be there unless the load
  // set it.
  site.window.setGeometry(10, 10, 50, 40);
  Load(site);
  EXPECT_FALSE(site.window.isMaximized());
  EXPECT_EQ(site.window.geometry(), WorkArea());
  EXPECT_EQ(site.layouts[0], "built-in 1");
  // Without a frame (no window manager here) there is nothing to fit once it shows.
  site.window.show();
  ASSERT_TRUE(WaitUntil([&] { return site.window.windowHandle() && site.window.windowHandle()->isExposed(); }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(site.window.isMaximized());
  EXPECT_EQ(site.window.frameGeometry(), WorkArea());
}

TEST_F(WindowOptionTest, AMaximisedWindowKeepsItsRestoredRectangle) {
  const QRect restored(40, 30, 300, 200);
  {
    TFakeLayoutSite site;
    site.window.setGeometry(restored);
    site.window.show();
    site.window.setWindowState(Qt::WindowMaximized);
    // Maximising arrives through the event queue. Saving before the geometry changes would store
    // the restored rectangle whether or not the code tells the two apart.
    ASSERT_TRUE(WaitUntil([&] { return site.window.geometry() != restored; }));
    Save(site);
  }
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(kWindowKey));
  EXPECT_EQ(registry.ReadInteger("MainForm.Left"), 40);
  EXPECT_EQ(registry.ReadInteger("MainForm.Top"), 30);
  // 40 + 300 gives 340, and below 30 + 200 gives 230: the rectangle from before maximising, not
  // the one on the screen at the time of the save.
  EXPECT_EQ(registry.ReadInteger("MainForm.Right"), 340);
  EXPECT_EQ(registry.ReadInteger("MainForm.Bottom"), 230);
  EXPECT_TRUE(registry.ReadBool("MainForm.Maximized"));

  TFakeLayoutSite site;
  Load(site);
  EXPECT_TRUE(site.window.isMaximized());
  site.window.show();
  ASSERT_TRUE(WaitUntil([&] { return site.window.geometry() != restored; }));
  // Leaving the maximised state must bring back the rectangle that travelled through the registry,
  // since this second window was never given it directly.
  site.window.setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(WaitUntil([&] { return site.window.geometry() == restored; }));
}

TEST_F(WindowOptionTest, ARectangleOutOfReachOpensOverTheWorkArea) {
  const QRect area = WorkArea();
  const struct {
    const char* name;
    int32_t left, top, right, bottom;
    // True when the stored rectangle is to be used as it is, false when the work area replaces it.
    bool kept;
  } cases[] = {
      {"on a monitor that is gone", area.right() + 1000, 100, area.right() + 1600, 500, false},
      {"above the screens", 100, -2000, 500, -1500, false},
      {"zero width", 100, 100, 100, 300, false},
      {"negative height", 100, 300, 400, 100, false},
      {"wider than any int", INT32_MIN, 0, INT32_MAX, 300, false},
      {"partly on the screen", -100, -50, 200, 150, true},
      {"inside the work area", 20, 30, 220, 180, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WriteRect(row.left, row.top, row.right, row.bottom);
    TFakeLayoutSite site;
    Load(site);
    // The subtraction runs for kept rows only. For the row from INT32_MIN to INT32_MAX the width
    // is 4294967295, which would overflow an int.
    const QRect expected = row.kept ? QRect(row.left, row.top, row.right - row.left, row.bottom - row.top) : WorkArea();
    EXPECT_FALSE(site.window.isMaximized());
    EXPECT_EQ(site.window.geometry(), expected);
  }
}

TEST_F(WindowOptionTest, EachDockBarGetsBackItsBytesAndAnUnreadableOneStaysAsItWas) {
  {
    TFakeLayoutSite site;
    // The explicit length of 7 keeps the zero byte and the byte after it, which a plain C string
    // would cut off. The 3000 bytes of FF check that a long layout of high bytes comes back
    // unaltered.
    site.layouts = {std::string("bar 1\0\x01", 7), "bar 2", "bar 3", std::string(3000, '\xFF')};
    Save(site);
  }
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kWindowKey, false));
  // Takes away the stored layout of the bar with index 1, which must then keep its built-in one;
  // the check also proves that the save used this value name.
  ASSERT_TRUE(registry.DeleteValue("CoolDockBar2"));
  {
    TFakeLayoutSite site;
    Load(site);
    EXPECT_EQ(site.layouts[0], std::string("bar 1\0\x01", 7));
    EXPECT_EQ(site.layouts[1], "built-in 2");
    EXPECT_EQ(site.layouts[2], "bar 3");
    EXPECT_EQ(site.layouts[3], std::string(3000, '\xFF'));
  }
  {
    TFakeLayoutSite site;
    // Bar 2 throws while loading, and bar 3 must still get its bytes: one unreadable layout does
    // not end the loop.
    site.failingLoad[2] = true;
    Load(site);
    EXPECT_EQ(site.layouts[2], "built-in 3");
    EXPECT_EQ(site.layouts[3], std::string(3000, '\xFF'));
  }
  // A stored layout over the limit is not read; one at the limit is.
  const std::string atLimit(kMaxDockLayoutBytes, 'a');
  // One byte more than the limit, so the two stored values test both sides of the boundary.
  const std::string overLimit(kMaxDockLayoutBytes + 1, 'b');
  registry.WriteBinaryData("CoolDockBar1", atLimit.data(), static_cast<int32_t>(atLimit.size()));
  registry.WriteBinaryData("CoolDockBar3", overLimit.data(), static_cast<int32_t>(overLimit.size()));
  TFakeLayoutSite site;
  Load(site);
  EXPECT_EQ(site.layouts[0], atLimit);
  EXPECT_EQ(site.layouts[2], "built-in 3");
}

TEST_F(WindowOptionTest, ToolWindowsLoadAndSaveInTheirOrderAndTheSharedSizesSurvive) {
  const std::vector<std::string> order{"CodeExplore",   "MessageWindow", "WatchWindow", "BreakPointWindow",
                                       "ProjectWindow", "CGICueWindow",  "WinBarWindow"};
  InOptWindowSeparater = 140;
  MemoDialogWidth = 420;
  MemoDialogHeight = 310;
  TFakeLayoutSite saving;
  Save(saving);
  std::vector<std::string> expected;
  for (const std::string& name : order) expected.push_back("save " + name);
  EXPECT_EQ(saving.log, expected);

  // Other values than those saved, so the checks at the end cannot pass on what the variables
  // still held.
  InOptWindowSeparater = 100;
  MemoDialogWidth = 300;
  MemoDialogHeight = 220;
  TFakeLayoutSite loading;
  Load(loading);
  expected.clear();
  // Each tag holds the position at which its window was saved, so entry i must read back i + 1,
  // for example "load CodeExplore 1".
  for (size_t i = 0; i < order.size(); ++i) expected.push_back("load " + order[i] + " " + std::to_string(i + 1));
  EXPECT_EQ(loading.log, expected);
  EXPECT_EQ(InOptWindowSeparater, 140);
  EXPECT_EQ(MemoDialogWidth, 420);
  EXPECT_EQ(MemoDialogHeight, 310);
}

}  // namespace
}  // namespace qm
