// The main window's reach into the editor windows: new windows placed in the MDI area as stored,
// filling it, or where the area puts them; which children are editor windows; the active page's
// state in a bar; and the checks and settings passed on to every page of a window.
#include <gtest/gtest.h>

#include <memory>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/EditorWindowsAdapter.h"
#include "ide/pages/LogFrame.h"
#include "tests/ide/pages/PageTestSupport.h"
#include "ui/EditorStatusBar.h"

namespace qm {
namespace {

class EditorWindowsAdapterTest : public testing::Test, public test::TPageTestBase {
protected:
  void SetUp() override {
    area_->resize(800, 600);
    area_->show();
    keptMaxSize_ = EnvironmentOption->MaxSizeWindow;
    keptRestore_ = EnvironmentOption->RestoreWindow;
  }
  void TearDown() override {
    EnvironmentOption->MaxSizeWindow = keptMaxSize_;
    EnvironmentOption->RestoreWindow = keptRestore_;
    area_.reset();
  }
  QMdiSubWindow* HostOf(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

  std::unique_ptr<QMdiArea> area_ = std::make_unique<QMdiArea>();
  TEditorWindowsAdapter adapter_{area_.get()};
  bool keptMaxSize_ = false;
  bool keptRestore_ = false;
};

TEST_F(EditorWindowsAdapterTest, ANewWindowIsPlacedAsStoredOrFillsTheAreaWhenAsked) {
  const QRect stored(10, 20, 300, 200);
  Modules.Stored = stored;
  EnvironmentOption->RestoreWindow = true;
  EnvironmentOption->MaxSizeWindow = true;
  QWidget* restored = adapter_.NewEditorWindow(nullptr, 3);
  ASSERT_TRUE(adapter_.IsEditorWindow(restored));
  EXPECT_EQ(dynamic_cast<TComponent*>(restored)->Tag(), 3);
  ASSERT_NE(HostOf(restored), nullptr);
  EXPECT_EQ(HostOf(restored)->geometry(), stored);

  Modules.Stored = QRect();  // no desktop being restored
  QWidget* filling = adapter_.NewEditorWindow(nullptr, -1);
  EXPECT_EQ(HostOf(filling)->geometry(), QRect(QPoint(0, 0), area_->viewport()->size()));

  // Neither: a usable size where the area puts it, never just the empty strip's hint.
  EnvironmentOption->MaxSizeWindow = false;
  QWidget* plain = adapter_.NewEditorWindow(nullptr, -1);
  EXPECT_EQ(HostOf(plain)->size(), area_->viewport()->size() * 2 / 3);

  EXPECT_FALSE(adapter_.IsEditorWindow(area_.get()));
}

TEST_F(EditorWindowsAdapterTest, EachNewWindowLiesWhollyInsideTheArea) {
  EnvironmentOption->RestoreWindow = false;
  EnvironmentOption->MaxSizeWindow = false;
  const QRect area(QPoint(0, 0), area_->viewport()->size());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QWidget* window = adapter_.NewEditorWindow(nullptr, -1);
    EXPECT_TRUE(area.contains(HostOf(window)->geometry())) << "placed at " << HostOf(window)->x() << ","
                                                           << HostOf(window)->y();
  }
}

TEST_F(EditorWindowsAdapterTest, TheActivePageShowsItsStateInTheBarAndEveryPageIsChecked) {
  auto* window = dynamic_cast<TEditorWindow*>(adapter_.NewEditorWindow(nullptr, -1));
  ASSERT_NE(window, nullptr);
  auto* page = new TBaseEditorFrame();
  window->AddPage(page);
  page->SetSaveCharCode(TCharCode::ccUTF16be);

  TEditorStatusBar bar;
  bar.SetCharCodeTexts("SJIS|JIS|EUC-JP|UTF16LE|UTF16BE|UTF8|UTF8N");
  adapter_.UpdateStatus(window, bar);
  EXPECT_EQ(bar.CharCodeIndex(), 4);

  EnvironmentOption->ShortFilePath = true;
  adapter_.ApplyEnvironment(window);
  EXPECT_TRUE(page->MOXDocManager1().ShortPath());
  EnvironmentOption->ShortFilePath = false;
  adapter_.ApplyEnvironment(window);

  // Pages without files have nothing to reload; no question comes.
  test::TQueuedAnswers answers({});
  adapter_.CheckOutsideChanges(window);
  EXPECT_TRUE(answers.Texts().empty());

  delete page;
  EXPECT_EQ(adapter_.ClosingEditorWindow(), window) << "emptied, it waits to be deleted";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(adapter_.ClosingEditorWindow(), nullptr);
  EXPECT_TRUE(area_->subWindowList().isEmpty()) << "its MDI frame went with it";
}

TEST_F(EditorWindowsAdapterTest, AWindowOfOutputPagesOnlyIsAnOutputWindow) {
  struct TRow {
    const char* pages;  // o an output page, s a source page
    bool output;
  };
  for (const TRow& row : {TRow{"", false}, TRow{"o", true}, TRow{"oo", true}, TRow{"s", false}, TRow{"os", false}}) {
    SCOPED_TRACE(row.pages);
    auto* window = dynamic_cast<TEditorWindow*>(adapter_.NewEditorWindow(nullptr, -1));
    ASSERT_NE(window, nullptr);
    for (const char* kind = row.pages; *kind; ++kind)
      window->AddPage(*kind == 'o' ? static_cast<TBaseEditorFrame*>(new TLogFrame()) : new TBaseEditorFrame());
    EXPECT_EQ(adapter_.IsOutputWindow(window), row.output);
  }
  EXPECT_FALSE(adapter_.IsOutputWindow(area_.get()));
}

}  // namespace
}  // namespace qm
