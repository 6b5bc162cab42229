/*
 * Runs the edit commands against an editor window inside the shared form, checking which handler
 * serves them and what they do to the document. A test starts with three lines of six characters
 * loaded and the active pane focused. Positions are line and column, counted from 0. The focus
 * decides which control the commands reach, and the handler list, newest first, decides who serves
 * it.
 */
#include "ui/EditorActionHandler.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>

#include <string>
#include <vector>

#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "tests/editor/window/MOXWindowTestSupport.h"
#include "tests/ui/EditCommandFixture.h"
#include "ui/ActiveFormControl.h"
#include "ui/MeAction.h"

namespace qm {
namespace {

class EditorCommands : public test::EditCommandFixture {
protected:
  // The base goes first: it registers the handlers and shows the form that the editor window
  // becomes a child of.
  void SetUp() override {
    EditCommandFixture::SetUp();
    window = new TMOXWindow(&form);
    window->resize(400, 300);
    window->show();
    // Loading counts as an edit, so a test begins with something to undo.
    test::LoadLines(*window, 3);
    pane = window->GetActivePane();
    pane->setFocus();
  }

  void Select(TLinePosition from, TLinePosition to) {
    window->GetActiveView()->SetSelection({TSelectionMode::Stream, to, from, to});
  }

  TMOXWindow* window = nullptr;
  TMOXPane* pane = nullptr;
};

TEST_F(EditorCommands, AFocusedPaneIsServedByTheEditorHandlerFirst) {
  ASSERT_EQ(GetActiveFormControl(), pane);
  TMeEditCopy copy;
  // HandlesTarget leaves the handler it found in ActiveHandler and UpdateTarget uses it up, so the
  // choice can be seen just between the two calls.
  ASSERT_TRUE(copy.HandlesTarget(pane));
  EXPECT_EQ(copy.ActiveHandler(), &EditorActionHandler);
  copy.UpdateTarget(pane);
  EXPECT_EQ(copy.ActiveHandler(), nullptr) << "cleared after each use";

  copy.Update();
  EXPECT_FALSE(copy.Enabled()) << "nothing selected";
  Select({1, 0}, {1, 6});
  copy.Update();
  EXPECT_TRUE(copy.Enabled());
  EXPECT_TRUE(copy.Execute());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line 1"));
}

TEST_F(EditorCommands, MenusOpenedWithTheKeysServeThePaneThatHadTheFocus) {
  auto* bar = new QMenuBar(&form);
  bar->addMenu(QStringLiteral("Edit"));
  bar->show();
  ASSERT_EQ(GetActiveFormControl(), pane);
  // What Alt does: the bar takes the focus while its menus are walked.
  bar->setFocus(Qt::MenuBarFocusReason);
  ASSERT_EQ(form.focusWidget(), bar);
  // The form's focus widget is now the menu bar, yet the pane is still reported. Without that, an
  // Edit menu opened by keyboard would have no control to act on.
  EXPECT_EQ(GetActiveFormControl(), pane);
  TMeEditSelAll selectAll;
  selectAll.Update();
  EXPECT_TRUE(selectAll.Enabled());
  pane->setFocus();
  EXPECT_EQ(GetActiveFormControl(), pane);
}

// Serves everything it is asked about, and says so.
std::vector<std::string> greedyLog;
// Says yes in both modes, so no handler behind it in the list gets a turn. Handlers are plain
// functions, which is why the log is a global.
bool GreedyHandler(TMeAction&, QObject*, TMeHandlerMode mode, TMeEditCode) {
  greedyLog.push_back(mode == TMeHandlerMode::Handles ? "handles" : "acts");
  return true;
}

TEST_F(EditorCommands, TheNewestHandlerIsAskedFirst) {
  TMeEditCopy copy;
  AddMeActionHandler(&GreedyHandler);
  EXPECT_EQ(MeActionHandlers().front(), &GreedyHandler);
  copy.HandlesTarget(pane);
  EXPECT_EQ(copy.ActiveHandler(), &GreedyHandler);
  // The handler list outlives the test and TearDown removes just the fixture's own two, so this
  // one has to be taken out here.
  RemoveMeActionHandler(&GreedyHandler);
  RemoveMeActionHandler(&GreedyHandler);  // no longer there: nothing happens
  copy.HandlesTarget(pane);
  EXPECT_EQ(copy.ActiveHandler(), &EditorActionHandler);
  EXPECT_EQ(MeActionHandlers().size(), 2u);
}

TEST_F(EditorCommands, CutDeleteAndPasteChangeTheDocumentThroughTheActiveView) {
  Select({0, 0}, {0, 5});
  EXPECT_TRUE(TMeEditCut().Execute());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line "));
  Select({0, 0}, {0, 1});
  EXPECT_TRUE(TMeEditDelete().Execute());
  EXPECT_EQ(test::DocumentText(*window), u"\nline 1\nline 2");
  QGuiApplication::clipboard()->setText("貼");
  TMeEditPaste paste;
  paste.Update();
  EXPECT_TRUE(paste.Enabled());
  EXPECT_TRUE(paste.Execute());
  EXPECT_EQ(test::DocumentText(*window), u"貼\nline 1\nline 2");
  QGuiApplication::clipboard()->clear();
  paste.Update();
  EXPECT_FALSE(paste.Enabled());
}

TEST_F(EditorCommands, UndoRedoAndSelectAllFollowTheDocument) {
  TMeEditUndo undo;
  TMeEditRedo redo;
  TMeEditSelAll selectAll;
  undo.Update();
  redo.Update();
  EXPECT_TRUE(undo.Enabled()) << "loading the lines was an edit";
  EXPECT_FALSE(redo.Enabled());
  EXPECT_TRUE(selectAll.Execute());
  // The end lies on the last line behind its sixth character, so the selection covers the whole
  // document.
  TMOXSelectionInfo info;
  window->GetActiveView()->GetSelection(info);
  EXPECT_EQ(info.SelEnd, (TLinePosition{2, 6}));

  while (window->Kernel().CanUndo()) ASSERT_TRUE(undo.Execute());
  EXPECT_EQ(test::DocumentText(*window), u"");
  redo.Update();
  selectAll.Update();
  undo.Update();
  EXPECT_TRUE(redo.Enabled());
  EXPECT_FALSE(selectAll.Enabled()) << "an empty document";
  EXPECT_FALSE(undo.Enabled());
  EXPECT_FALSE(undo.Execute());
  // One redo step is enough to bring text back into the emptied document.
  EXPECT_TRUE(redo.Execute());
  EXPECT_FALSE(test::DocumentText(*window).empty());
}

TEST_F(EditorCommands, MovingTheFocusToALineEditHandsTheCommandsToItsHandler) {
  Select({0, 0}, {0, 4});
  auto* edit = new QLineEdit(&form);
  edit->show();
  edit->setFocus();
  TMeEditCopy copy;
  copy.Update();
  EXPECT_FALSE(copy.Enabled()) << "the line edit has nothing selected, whatever the pane has";
  // The pane kept its selection while the focus was away, so Copy is available again without
  // selecting anew.
  pane->setFocus();
  copy.Update();
  EXPECT_TRUE(copy.Enabled());
}

}  // namespace
}  // namespace qm
