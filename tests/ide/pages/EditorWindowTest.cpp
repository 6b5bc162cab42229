// The editor window: tabs following its pages as they come and go, the strip hidden for a single
// page when asked, drags within a strip and between windows, closing asking every page and
// refusing as a whole, saving all stopping at the first failure, and a file page finding its
// window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "editor/control/MOXView.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/windows/FileKinds.h"
#include "tests/ide/pages/PageTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "ui/FakeTab.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Button = QMessageBox::StandardButton;

class EditorWindowTest : public testing::Test, public test::TPageTestBase {
protected:
  void SetUp() override {
    folder_ = test::TestFolder() / "editorwindow" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Some windows are deleted during their test. The guarded pointer is then null, and deleting
    // null does nothing, so no window is freed twice.
    for (QPointer<TEditorWindow>& window : windows_) delete window.data();
    // Delivers the deletions still waiting from this test, so they do not run in the middle of the
    // next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TEditorWindow* NewWindow() {
    windows_.emplace_back(new TEditorWindow());
    return windows_.back();
  }
  // A page titled name added to window.
  static TBaseEditorFrame* AddPage(TEditorWindow& window, const std::string& name) {
    // The page ends up inside the window's widget tree, and Qt destroys it with the window; tests
    // delete a page themselves only where its removal is what they check.
    auto* page = new TBaseEditorFrame();
    page->MOXDocManager1().SetNewDocTitle(name);
    window.AddPage(page);
    return page;
  }
  static std::vector<std::string> Tabs(const TEditorWindow& window) { return window.FakeTab1().Tabs(); }
  static void Type(TBaseEditorFrame& page, const std::u16string& text) {
    page.MOXWindowEx1().GetView(3)->InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
    page.MOXDocManager1().UpdateModified();
  }
  // Does at once what the event loop would do after the current event: destroys the objects
  // waiting for deferred deletion.
  static void DeleteReleased() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  fs::path folder_;
  std::vector<QPointer<TEditorWindow>> windows_;
};

TEST_F(EditorWindowTest, PagesAreAddedAfterTheCurrentTabAndShown) {
  TEditorWindow& window = *NewWindow();
  TBaseEditorFrame* a = AddPage(window, "a.pl");
  TBaseEditorFrame* c = AddPage(window, "c.pl");
  // Makes tab 0 current, so the next page goes in at index 1, between a.pl and c.pl, rather than
  // at the end.
  window.ShowPage(a, false);
  TBaseEditorFrame* b = AddPage(window, "b.pl");
  EXPECT_EQ(Tabs(window), (std::vector<std::string>{"a.pl", "b.pl", "c.pl"}));
  EXPECT_EQ(window.CurrentPage(), b);
  EXPECT_EQ(window.ActiveFrame(), b);
  EXPECT_EQ(window.IndexOfPage(c), 2);
  EXPECT_EQ(b->Window(), &window);

  // Inserting selects the tab without showing its page.
  auto* first = new TBaseEditorFrame();
  first->MOXDocManager1().SetNewDocTitle("first.pl");
  window.AddPageFirst(first);
  EXPECT_EQ(Tabs(window).front(), "first.pl");
  EXPECT_EQ(window.FakeTab1().TabIndex(), 0);
  // The selected tab and the shown page differ here: tab 0 is first.pl, but b.pl stays on view
  // until a page is shown explicitly.
  EXPECT_EQ(window.CurrentPage(), b);
}

TEST_F(EditorWindowTest, ATabShowsItsFileKindItsProtectedPictureOrTheOutputPicture) {
  // The picture numbers are shared by the whole program, so they are kept here and put back at the
  // end.
  const TFileKindImages keptKinds = FileKindImages();
  const TPageImages keptPages = PageImages();
  FileKindImages().Other = 5;
  PageImages() = {.WriteProtectedOffset = 7, .Output = 20};
  TEditorWindow& window = *NewWindow();
  TBaseEditorFrame* page = AddPage(window, "plain");
  TBaseEditorFrame* output = AddPage(window, "output");
  output->MOXDocManager1().SetLogMode(true);
  // Calls the handler as the strip would. The start value of -1 would show through if the handler
  // set no picture.
  const auto tabImage = [&](int tab) {
    int image = -1;
    window.FakeTab1().OnGetImageIndex(window.FakeTab1(), tab, image);
    return image;
  };
  EXPECT_EQ(tabImage(0), 5);
  page->SetWriteProtect(true);
  // Write protection adds its offset to the picture of the file kind: 5 + 7 = 12.
  EXPECT_EQ(tabImage(0), 12);
  // A page in log mode shows the output picture itself, 20, whatever its file kind.
  EXPECT_EQ(tabImage(1), 20);
  FileKindImages() = keptKinds;
  PageImages() = keptPages;
}

TEST_F(EditorWindowTest, RemovingATabShowsTheTabThatTookItsPlaceOrTheNewLastOne) {
  struct Case {
    const char* Name;
    int Removed;
    std::vector<std::string> Left;
    std::string Shown;
  };
  const Case cases[] = {
      {"middle", 1, {"a.pl", "c.pl"}, "c.pl"},
      {"last", 2, {"a.pl", "b.pl"}, "b.pl"},
      {"first", 0, {"b.pl", "c.pl"}, "b.pl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditorWindow& window = *NewWindow();
    std::vector<TBaseEditorFrame*> pages;
    for (const char* name : {"a.pl", "b.pl", "c.pl"}) pages.push_back(AddPage(window, name));
    // The page to be removed is shown first, so its removal forces the window to choose another.
    // The index stays the same where possible: removing tab 1 of three shows c.pl, which moves
    // into place 1, and removing tab 2 falls back to the new last tab.
    window.ShowPage(pages[static_cast<size_t>(c.Removed)], false);
    delete pages[static_cast<size_t>(c.Removed)];
    EXPECT_EQ(Tabs(window), c.Left);
    ASSERT_NE(window.CurrentPage(), nullptr);
    EXPECT_EQ(window.CurrentPage()->GetFileName(), c.Shown);
    EXPECT_EQ(window.ActiveFrame(), window.CurrentPage());
    EXPECT_EQ(Modules.Gone.back(), pages[static_cast<size_t>(c.Removed)]) << "the module manager hears of it";
  }
}

TEST_F(EditorWindowTest, RemovingAPageThatIsNotShownKeepsTheShownOne) {
  TEditorWindow& window = *NewWindow();
  TBaseEditorFrame* a = AddPage(window, "a.pl");
  TBaseEditorFrame* b = AddPage(window, "b.pl");
  delete a;
  EXPECT_EQ(window.CurrentPage(), b);
  // The shown page has moved from index 1 to 0, so the selected index must move along with it.
  EXPECT_EQ(window.FakeTab1().TabIndex(), 0);
}

TEST_F(EditorWindowTest, AWindowGoesWithItsLastPageAfterTheCurrentEvent) {
  QPointer<TEditorWindow> window = NewWindow();
  TBaseEditorFrame* page = AddPage(*window, "a.pl");
  // Deleting the last page releases the window but does not destroy it, as code of the window may
  // still be running further up the call. It remains the closing window until the deferred
  // deletion has run.
  delete page;
  ASSERT_TRUE(window) << "still there while the event that removed the page runs";
  EXPECT_TRUE(window->Released());
  EXPECT_EQ(TEditorWindow::ClosingWindow(), window.data());
  DeleteReleased();
  EXPECT_FALSE(window);
  EXPECT_EQ(TEditorWindow::ClosingWindow(), nullptr);
}

TEST_F(EditorWindowTest, TheStripOfASinglePageHidesOnlyWhenAsked) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    EnvironmentOption->HideTab = hide;
    TEditorWindow& window = *NewWindow();
    // A window without pages hides its strip under either setting; the option matters for exactly
    // one page.
    EXPECT_TRUE(window.FakeTab1().isHidden()) << "no pages";
    AddPage(window, "a.pl");
    EXPECT_EQ(window.FakeTab1().isHidden(), hide);
    TBaseEditorFrame* b = AddPage(window, "b.pl");
    EXPECT_FALSE(window.FakeTab1().isHidden());
    // Going back from two pages to one must apply the option again, not just adding the first
    // page.
    delete b;
    EXPECT_EQ(window.FakeTab1().isHidden(), hide);
  }
}

TEST_F(EditorWindowTest, ATabDraggedWithinItsStripMovesWithItsPage) {
  struct Case {
    int Source, Target;
    std::vector<std::string> Order;
    int Current;
  };
  // The drop index counts the dragged tab still in place: one less to the right.
  for (const Case& c : {Case{0, 3, {"b.pl", "c.pl", "a.pl"}, 2}, Case{2, 0, {"c.pl", "a.pl", "b.pl"}, 0},
                        Case{0, 2, {"b.pl", "a.pl", "c.pl"}, 1}, Case{1, 1, {"a.pl", "b.pl", "c.pl"}, 1}}) {
    SCOPED_TRACE(std::to_string(c.Source) + " to " + std::to_string(c.Target));
    TEditorWindow& window = *NewWindow();
    for (const char* name : {"a.pl", "b.pl", "c.pl"}) AddPage(window, name);
    TFakeTab& strip = window.FakeTab1();
    // The arguments are the strip dropped on, the drop index, the strip the tab came from and its
    // index there. The same strip twice means a move within one window.
    strip.OnTabDragDrop(strip, c.Target, strip, c.Source);
    EXPECT_EQ(Tabs(window), c.Order);
    // Tabs and pages are two lists that must be reordered together, or a tab would bring up
    // another tab's page.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window.Pages(i)->GetFileName(), c.Order[static_cast<size_t>(i)]);
    EXPECT_EQ(window.FakeTab1().TabIndex(), c.Current);
    EXPECT_EQ(window.CurrentPage(), window.Pages(c.Current));
  }
}

TEST_F(EditorWindowTest, ATabDroppedOnAnotherWindowTakesItsPageThereAndAnEmptiedWindowGoes) {
  QPointer<TEditorWindow> from = NewWindow();
  TEditorWindow& to = *NewWindow();
  TBaseEditorFrame* a = AddPage(*from, "a.pl");
  TBaseEditorFrame* b = AddPage(*from, "b.pl");
  AddPage(to, "x.pl");
  AddPage(to, "y.pl");

  // Between two strips the drop index needs no correction, because the dragged tab is not counted
  // in the target: index 1 lands between x.pl and y.pl.
  to.FakeTab1().OnTabDragDrop(to.FakeTab1(), 1, from->FakeTab1(), 1);
  EXPECT_EQ(Tabs(to), (std::vector<std::string>{"x.pl", "b.pl", "y.pl"}));
  EXPECT_EQ(to.CurrentPage(), b);
  EXPECT_EQ(b->Window(), &to);
  // The page sits in a container inside its window, so two steps up the parents must reach the new
  // window.
  EXPECT_EQ(b->parentWidget()->parentWidget(), &to);
  EXPECT_EQ(Tabs(*from), std::vector<std::string>{"a.pl"});
  EXPECT_EQ(from->CurrentPage(), a);

  // Index 3 is one past the last tab, so the page is added at the end. This takes the last page
  // out of the source window.
  to.FakeTab1().OnTabDragDrop(to.FakeTab1(), 3, from->FakeTab1(), 0);
  EXPECT_EQ(Tabs(to), (std::vector<std::string>{"x.pl", "b.pl", "y.pl", "a.pl"}));
  EXPECT_TRUE(from->Released()) << "its only page went";
  DeleteReleased();
  EXPECT_FALSE(from);
  EXPECT_TRUE(Modules.Gone.empty()) << "the pages moved, none was destroyed";
}

TEST_F(EditorWindowTest, ClosingAsksEveryPageAndARefusalKeepsThemAll) {
  TEditorWindow& window = *NewWindow();
  TBaseEditorFrame* a = AddPage(window, "a.pl");
  TBaseEditorFrame* b = AddPage(window, "b.pl");
  const std::string path = (folder_ / "a.pl").string();
  // The page has a title but no file yet, so answering Yes brings up the save dialog, which takes
  // its name from here.
  Shell.SaveNames = {path};
  Type(*a, u"saved");
  Type(*b, u"kept");

  // The answers are used up in page order: Yes for a.pl, then Cancel for b.pl. A save already made
  // is not undone by the later refusal, but no page is closed.
  test::TQueuedAnswers answers({Button::Yes, Button::Cancel});
  EXPECT_FALSE(window.CloseQuery());
  EXPECT_EQ(answers.Texts().size(), 2u);
  EXPECT_EQ(test::ReadWholeFile(path), "saved") << "the first page was saved before the second refused";
  EXPECT_EQ(window.PageCount(), 2);
  EXPECT_TRUE(b->IsModified());
  EXPECT_FALSE(Shell.ClosingAll) << "a refusal ends closing all";
}

TEST_F(EditorWindowTest, ClosingWithoutQuestionsStillAsksWhetherEachPageCanClose) {
  TEditorWindow& window = *NewWindow();
  TBaseEditorFrame* a = AddPage(window, "a.pl");
  Type(*a, u"changed");
  // The page is modified, yet nothing is asked and the query succeeds. Unlike after a refusal,
  // ClosingAll then stays set.
  Shell.WithoutQuestions = true;
  test::TQueuedAnswers answers({});
  EXPECT_TRUE(window.CloseQuery());
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_TRUE(Shell.ClosingAll);
}

TEST_F(EditorWindowTest, SavingAllStopsAtTheFirstFailure) {
  TEditorWindow& window = *NewWindow();
  TBaseEditorFrame* a = AddPage(window, "a.pl");
  TBaseEditorFrame* b = AddPage(window, "b.pl");
  TBaseEditorFrame* c = AddPage(window, "c.pl");
  Type(*a, u"a");
  Type(*b, u"b");
  Type(*c, u"c");
  const std::string first = (folder_ / "first.pl").string();
  const std::string third = (folder_ / "third.pl").string();
  // The first page uses up the only name, the second fails for want of one, and the third is never
  // reached, which is why just two dialogs are counted.
  Shell.SaveNames = {first};  // the second page's dialog is cancelled
  EXPECT_FALSE(window.SaveAll());
  EXPECT_EQ(test::ReadWholeFile(first), "a");
  EXPECT_FALSE(fs::exists(third));
  EXPECT_EQ(Shell.Dialogs, 2) << "the third page was not asked";
  EXPECT_TRUE(window.AnyModified());
}

TEST_F(EditorWindowTest, AFilePageGoesToTheTargetWindowOrANewOneWhenEachFileHasItsOwn) {
  auto* page = new TEditorFrame();
  // The page has no window when it is attached, so it is put into the shell's target window.
  page->Attached("script1.pl");
  EXPECT_EQ(page->GetFileName(), "script1.pl");
  ASSERT_NE(Shell.Target, nullptr);
  EXPECT_EQ(page->Window(), Shell.Target.data());

  EnvironmentOption->NewWindow = true;
  auto* own = new TEditorFrame();
  own->Attached("script2.pl");
  // Reset straight after the call it is meant for, so the shared option does not reach later tests
  // even if a check below ends this one early.
  EnvironmentOption->NewWindow = false;
  ASSERT_NE(own->Window(), nullptr);
  EXPECT_NE(own->Window(), Shell.Target.data());
  // This window was not made by NewWindow(), so it is listed here for TearDown to delete.
  windows_.emplace_back(own->Window());

  own->Attached("again.pl");
  EXPECT_EQ(own->Window()->PageCount(), 1) << "a page with a window stays where it is";
}

}  // namespace
}  // namespace qm
