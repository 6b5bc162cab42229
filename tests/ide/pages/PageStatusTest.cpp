// The page's state in the main window's status bar while its window is the active one: the save
// code, the insert mode, the selection's kind, and the progress of long work, an empty total
// included.
#include <gtest/gtest.h>

#include <memory>

#include "editor/control/MOXView.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "tests/ide/pages/PageTestSupport.h"
#include "ui/EditorStatusBar.h"

namespace qm {
namespace {

class PageStatusTest : public testing::Test, public test::TPageTestBase {
protected:
  void SetUp() override {
    bar_.SetCharCodeTexts("SJIS|JIS|EUC-JP|UTF16LE|UTF16BE|UTF8|UTF8N");
    Shell.Bar = &bar_;
    page_ = new TBaseEditorFrame();
    window_->AddPage(page_);
  }

  TEditorStatusBar bar_;
  std::unique_ptr<TEditorWindow> window_ = std::make_unique<TEditorWindow>();
  TBaseEditorFrame* page_ = nullptr;
};

TEST_F(PageStatusTest, TheBarShowsTheSaveCodeOnlyForTheActiveWindow) {
  // No case below expects -1, so finding it unchanged shows that the page wrote nothing.
  bar_.SetCharCodeIndex(-1);
  page_->SetSaveCharCode(TCharCode::ccEUCJP);
  EXPECT_EQ(bar_.CharCodeIndex(), -1) << "another window is active";

  Shell.Active = window_.get();
  struct Case {
    TCharCode Code;
    int32_t Index;
  };
  for (const Case& c : {Case{TCharCode::ccEUCJP, 2}, Case{TCharCode::ccUTF8n, 6}, Case{TCharCode::ccSJIS, 0},
                        Case{TCharCode::ccUnknown, 0}}) {
    page_->SetSaveCharCode(c.Code);
    EXPECT_EQ(bar_.CharCodeIndex(), c.Index) << static_cast<int>(c.Code);
  }
  EXPECT_EQ(bar_.InputStateIndex(), 0);
  EXPECT_EQ(bar_.SelectStateIndex(), 0);
}

TEST_F(PageStatusTest, LongWorkShowsItsKindAndProgressAndAnEmptyTotalShowsNone) {
  Shell.Active = window_.get();
  TMOXWindowEx& editor = page_->MOXWindowEx1();
  editor.OnProcessStart(&editor, TMOXProcessEventType::peSave);
  EXPECT_TRUE(bar_.ProgressBar().Visible());
  EXPECT_EQ(bar_.ProgressBar().Max(), kPageProgressScale);
  EXPECT_EQ(bar_.Text(), "ファイルに保存してます");
  // 64 of 128 is half the work, yet position 128 is expected: the bar shows a share of
  // kPageProgressScale, not the raw count.
  editor.OnProcess()(64, 128);
  EXPECT_EQ(bar_.ProgressBar().Position(), 128);
  // A total of 0 gives no ratio to scale, and the position has to drop to 0 rather than stay at
  // 128 from the call before.
  editor.OnProcess()(64, 0);
  EXPECT_EQ(bar_.ProgressBar().Position(), 0);
  editor.OnProcessEnd(&editor, TMOXProcessEventType::peSave);
  EXPECT_FALSE(bar_.ProgressBar().Visible());
  EXPECT_EQ(bar_.Text(), "");
}

}  // namespace
}  // namespace qm
