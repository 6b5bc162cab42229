// The main window's creation: its components filled in their order, its seven tool windows,
// the environment's look, and the editor window that receives new pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <filesystem>

#include "ide/GlobalObjects.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/windows/IDEImages.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/BaseToolWindow.h"
#include "ui/CoolDockBar.h"
#include "ui/EditorStatusBar.h"
#include "ui/MOXDialog.h"
#include "ui/XControlBar.h"

namespace qm {
namespace {

using MainFormCreation = test::MainFormFixture;

// Makes the main window with fakes plugged into its links and compares what it built with fixed
// expectations: tool windows, menus, dialogs, bars and look. The fakes serve both ways, handing
// values to the window and recording what it calls or loads. Some tests make a second window after
// closing the first, so that what was stored can be seen coming back. The last test leaves
// creation behind and checks how the window picks the editor that takes a new page.
TEST_F(MainFormCreation, MakesTheSevenToolWindowsInOrderWithTheirNamesAndCaptions) {
  struct TRow {
    // The address of the global is kept, not its value, so one row can check the pointer both
    // after creation and after the window is gone.
    TBaseToolWindow* const* global;
    const char* name;
    const char* caption;
  };
  const TRow rows[] = {
      {&CodeExploreWindow, "CodeExplore", "コードエクスプローラ"},
      {&MessageWindow, "MessageWindow", "メッセージ"},
      {&ProjectWindow, "ProjectWindow", "プロジェクト マネージャ"},
      {&WatchWindow, "WatchWindow", "監視式"},
      {&BreakPointWindow, "BreakPointWindow", "ブレークポイント"},
      {&CGICueWindow, "CGICueWindow", "CGI実行タスク"},
      {&WinBarWindow, "WinBarWindow", "ウィンドウバー"},
  };
  TMainForm& main = MakeMainForm();
  // The loop uses one index for the rows and the creation order, so a difference in length has to
  // end the test here.
  ASSERT_EQ(kToolWindowCreationOrder.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    TBaseToolWindow* window = main.ToolWindow(kToolWindowCreationOrder[i]);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(*rows[i].global, window);
    EXPECT_EQ(window->Name(), rows[i].name);
    EXPECT_EQ(window->Caption().toStdString(), rows[i].caption);
    EXPECT_EQ(window->Owner(), &main);
    EXPECT_TRUE(window->Created());
    EXPECT_TRUE(window->isHidden()) << "shown on the first showing only";
    // The station's list of tool forms holds them in creation order.
    ASSERT_LT(i, main.ToolForms().size());
    // The list and the row hold pointers of different types, so the bare addresses are compared.
    EXPECT_EQ(static_cast<void*>(main.ToolForms()[i]), static_cast<void*>(window));
  }
  // Destroying the main window must also take back the globals, otherwise they would point at dead
  // windows. The rows can still check this because they hold the addresses of those globals.
  delete form.data();
  for (const TRow& row : rows) EXPECT_EQ(*row.global, nullptr) << row.name;
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(MainFormCommands(), nullptr);
}

TEST_F(MainFormCreation, FillsItsComponentsFromTheTablesMenuFilesAndPictures) {
  TMainForm& main = MakeMainForm();
  EXPECT_EQ(MainForm, &main);
  EXPECT_EQ(MainFormCommands(), &main);
  EXPECT_EQ(main.Caption().toStdString(), "Quarnel Mill");

  TEditorStatusBar& bar = main.EditorStatusBar();
  EXPECT_EQ(bar.CharCodeTexts(), "SJIS|JIS|EUC-JP|UTF16LE|UTF16BE|UTF8|UTF8N");
  EXPECT_EQ(bar.InputStateTexts(), "挿入|上書き");
  // Index 0 is the state without a selection and has an empty text; index 2 is the rectangular
  // selection.
  bar.SetSelectStateIndex(0);
  EXPECT_EQ(bar.PanelText(2), "") << "no selection shows nothing";
  bar.SetSelectStateIndex(2);
  EXPECT_EQ(bar.PanelText(2), "矩形");
  EXPECT_EQ(bar.ProgressBar().Max(), 256) << "pages feed position * 256 / total";
  EXPECT_EQ(bar.IndexDigitLength(), 8);
  EXPECT_EQ(bar.OffsetDigitLength(), 4);
  const QFontMetrics metrics(bar.font());
  // The sample is seven digits and the colon that follows them, measured in the bar's own font, so
  // the check holds whatever font the desktop has.
  EXPECT_GE(bar.IndexPartWidth(), metrics.horizontalAdvance(QStringLiteral("2585000:")))
      << "a seven-digit line number shows whole";

  EXPECT_EQ(main.ActionList1().ActionCount(), static_cast<int>(MainCommandRows().size()));
  EXPECT_EQ(main.EditorActionList().ActionCount(), static_cast<int>(EditorCommandRows().size()));
  // The command codes are given last: every main command has its code.
  for (const TCommandRow& row : MainCommandRows())
    EXPECT_EQ(FindAction(main.ActionList1(), row.Text->Name)->Tag(), row.Code) << row.Text->Name;
  ASSERT_GT(main.MainMenu1().Items().Count(), 0);
  const TMenuItem& fileMenu = *main.MainMenu1().Items().Item(0);
  ASSERT_GT(fileMenu.Count(), 0);
  // An item made before the image list was filled must still have received its icon, so a change
  // in the order of creation shows up here.
  EXPECT_FALSE(fileMenu.Item(0)->QtAction()->icon().isNull()) << "the menu bar was made before its pictures";
  EXPECT_GT(main.EditorPopupMenu().Items().Count(), 0);
  EXPECT_GE(main.MasterImageList().Count(), kCommandImageCount);
  // The two lists must have equal counts so that one image index serves a command in both its
  // enabled and disabled look.
  EXPECT_EQ(main.MasterDisabledImageList().Count(), main.MasterImageList().Count());

  EXPECT_EQ(main.CoolOpenDialog1().Filter(), "プロジェクトファイル (*.qnp)|*.qnp");
  EXPECT_EQ(main.CoolSaveDialog1().Filter(), "プロジェクトファイル (*.qnp)|*.qnp");
  EXPECT_EQ(main.CoolOpenDialog1().DefaultExt(), "qnp");
  EXPECT_EQ(main.MOXOpenDialog1().DefaultExt(), "pl");
  EXPECT_EQ(main.MOXSaveDialog1().DefaultExt(), "pl");
  // Opening offers one entry more than saving, because detection makes sense only for a file that
  // already exists: 1 + 7 = 8 against 7.
  EXPECT_EQ(main.MOXOpenDialog1().ExtList().size(), 8u) << "detection, then the seven codes";
  EXPECT_EQ(main.MOXSaveDialog1().ExtList().size(), 7u);
  EXPECT_EQ(main.MOXOpenDialog1().ExtText(), "文字コード");

  for (int bar = 0; bar < 4; ++bar) {
    EXPECT_EQ(main.XControlBar(bar)->objectName().toStdString(), "XControlBar" + std::to_string(bar + 1));
    EXPECT_EQ(main.CoolDockBar(bar)->objectName().toStdString(), "CoolDockBar" + std::to_string(bar + 1));
    // Empty toolbar bars take no room across their sides.
    EXPECT_EQ(bar < 2 ? main.XControlBar(bar)->height() : main.XControlBar(bar)->width(), 0);
  }
  // The toolbars are loaded; the idle debugger's caption forgets the variable values.
  EXPECT_EQ(calls, (test::TCallLog{"LoadToolBars", "ClearVariableCache"}));
}

TEST_F(MainFormCreation, RunsWithoutAnyPartPluggedIn) {
  // Default links leave the window without its fakes. Creation, the request for an editor and
  // dropped files must all cope with that, and the empty log proves that no fake was reached by
  // another way.
  TMainForm& main = MakeMainForm(TMainFormLinks{});
  // Even when asked to create a window it returns null, as there is no part that could make one.
  EXPECT_EQ(main.GetEditorWindow(true), nullptr);
  main.OpenDroppedFiles({"/w/a.pl", "/w/b.qnp"});
  EXPECT_TRUE(calls.empty());
}

TEST_F(MainFormCreation, FindSettingsAndHistoriesComeBackAsTheDialogsLeftThem) {
  TFindDialogValues left;
  // Neither option set contains frDown, which makes the joining with the defaults visible after
  // loading.
  left.FindOptions = TFindOptions{TFindOption::frMatchCase};
  left.FindPosition = TFindWhere::fwDocument;
  left.ReplaceOptions = TFindOptions{TFindOption::frWholeWord};
  left.ReplacePosition = TFindWhere::fwSelectArea;
  left.QueryReplacing = true;
  left.FindTexts = {"alpha", "beta"};
  left.SearchTexts = {"gamma"};
  left.ReplaceTexts = {"delta", "epsilon", "zeta"};
  findDialogs.current = left;
  // CloseQuery does the storing, so it must succeed before the window is deleted; deleting alone
  // is not what the test relies on.
  ASSERT_TRUE(MakeMainForm().CloseQuery());
  delete form.data();

  MakeMainForm();
  // These are the values the second window handed to the dialogs while it was being created.
  const TFindDialogValues& loaded = findDialogs.loaded;
  // Stored options join the dialogs' defaults.
  EXPECT_EQ(loaded.FindOptions, (TFindOptions{TFindOption::frMatchCase, TFindOption::frDown}));
  EXPECT_EQ(loaded.FindPosition, TFindWhere::fwDocument);
  EXPECT_EQ(loaded.ReplaceOptions, (TFindOptions{TFindOption::frWholeWord, TFindOption::frDown}));
  EXPECT_EQ(loaded.ReplacePosition, TFindWhere::fwSelectArea);
  EXPECT_TRUE(loaded.QueryReplacing);
  EXPECT_EQ(loaded.FindTexts, left.FindTexts);
  EXPECT_EQ(loaded.SearchTexts, left.SearchTexts);
  EXPECT_EQ(loaded.ReplaceTexts, left.ReplaceTexts);
}

TEST_F(MainFormCreation, TheEnvironmentGivesTheToolWindowsTheirFontAndTheClientAreaItsLook) {
  TMainForm& main = MakeMainForm();
  QImage tile(8, 8, QImage::Format_RGB32);
  // Red for the tile and blue for the plain colour, so one pixel or the brush colour tells which
  // of the two was applied.
  tile.fill(Qt::red);
  const std::filesystem::path picture = test::TestFolder() / "tile.png";
  ASSERT_TRUE(tile.save(QString::fromStdString(picture.string())));
  const std::filesystem::path broken = test::TestFolder() / "broken.png";
  // This file exists but cannot be decoded, a different failure from the missing file in the last
  // row below.
  test::WriteWholeFile(broken, "not a picture");

  EnvironmentOption->UseDefFont = false;
  EnvironmentOption->FontName = "Monospace";
  EnvironmentOption->FontSize = 17;
  EnvironmentOption->FontStye = TFontStyles{TFontStyle::fsItalic};
  EnvironmentOption->MDIColor = RGB(0, 0, 255);
  struct TRow {
    bool useTexture;
    std::filesystem::path texture;
    bool tiled;
  };
  // The tiled row comes first, so the later ones also prove that an earlier texture is removed. A
  // broken picture, a texture switched off and a missing file must all fall back to the plain
  // colour.
  for (const TRow& row : {TRow{true, picture, true}, TRow{true, broken, false}, TRow{false, picture, false},
                          TRow{true, test::TestFolder() / "missing.png", false}}) {
    SCOPED_TRACE(row.texture.string() + (row.useTexture ? " used" : " unused"));
    EnvironmentOption->UseTexture = row.useTexture;
    EnvironmentOption->Texture = row.texture.string();
    // The options are changed in place, and the window takes them up only through this call.
    main.ApplyEnvironmentOption();
    const QBrush background = main.MDIArea()->background();
    if (row.tiled) {
      EXPECT_EQ(background.textureImage().pixelColor(0, 0), QColor(Qt::red));
    } else {
      EXPECT_EQ(background.style(), Qt::SolidPattern);
      EXPECT_EQ(background.color(), QColor(0, 0, 255)) << "the plain colour";
    }
  }
  for (const TToolWindowKind kind : kToolWindowCreationOrder) {
    const QFont font = main.ToolWindow(kind)->font();
    const bool windowBar = kind == TToolWindowKind::WindowBar;
    // One comparison covers both cases: the font must have both the size and the slant for every
    // tool window except the window bar, which must not have them.
    EXPECT_EQ(font.pointSize() == 17 && font.italic(), !windowBar) << ToolWindowName(kind);
  }
}

TEST_F(MainFormCreation, TheEditorWindowForNewPagesFollowsTheTargetTag) {
  TMainForm& main = MakeMainForm();
  // Adds an MDI child with a tag and, when asked, lists it as an editor. The child is returned
  // rather than its subwindow, as that is what GetEditorWindow hands back.
  auto addChild = [&](const char* name, int32_t tag, bool editor) {
    auto* child = new TForm(&main);
    child->setObjectName(name);
    child->SetTag(tag);
    main.MDIArea()->addSubWindow(child)->show();
    if (editor) editors.editorWindows.push_back(child);
    return child;
  };
  QWidget* first = addChild("first", 1, true);
  // It shares tag 2 with the second editor but is not listed as one, so a search by tag alone
  // would find the wrong window.
  addChild("tool", 2, false);
  QWidget* second = addChild("second", 2, true);
  // A run's output window in front of them all.
  QWidget* output = addChild("output", 3, true);
  // The output window is in both lists: it counts as an editor but is also known as a run's
  // output.
  editors.outputWindows.push_back(output);
  // Activating the first editor and then the output leaves the output in front with the first
  // editor next behind it. The parent of each child is the QMdiSubWindow that addSubWindow wrapped
  // around it.
  main.MDIArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
  main.MDIArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(output->parentWidget()));

  struct TRow {
    int32_t target;
    QWidget* closing;
    QWidget* expected;
  };
  // With -1 the frontmost editor is wanted, but the output is passed over, giving the first, or
  // the second while the first is closing. A definite tag has no such fallback: tag 1 gives null
  // while its window closes and tag 7 matches nothing. Tag 3 does reach the output window.
  for (const TRow& row : {TRow{-1, nullptr, first}, TRow{2, nullptr, second}, TRow{-1, first, second},
                          TRow{1, first, nullptr}, TRow{7, nullptr, nullptr}, TRow{3, nullptr, output}}) {
    SCOPED_TRACE(row.target);
    main.TargetWindowTag = row.target;
    editors.closing = row.closing;
    EXPECT_EQ(main.GetEditorWindow(false), row.expected);
  }
  calls.clear();
  main.TargetWindowTag = 7;
  // With true, a tag that no window has leads to a new editor window, and the wanted tag is passed
  // along.
  main.GetEditorWindow(true);
  EXPECT_EQ(calls, test::TCallLog{"NewEditorWindow 7"});
}

}  // namespace
}  // namespace qm
