// What the main window's toolbars take when something is dropped by them: tool buttons only, so
// that a tool window dragged near the top edge reaches the docking bar below them.
#include <gtest/gtest.h>

#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolBarsPlumbing.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "ui/BaseToolWindow.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/ToolBarCustomizeDialog.h"

namespace qm {
namespace {

using ToolBarSite = test::MainFormFixture;

TEST_F(ToolBarSite, AToolBarTakesToolButtonsButNoToolWindow) {
  TMainFormLinks links = AllDoubles();
  links.ToolBars = nullptr;
  auto* main = new TMainForm();
  main->Links() = links;
  PlugToolBars(*main);
  form = main;
  main->AfterConstruction();
  auto& dialog = *dynamic_cast<TToolBarCustomizeDialog*>(main->FindComponent("ToolBarCustomizeDialog1"));
  TCustomNeoToolBar* toolBar = dialog.ToolBars().ToolBars(0);
  ASSERT_NE(toolBar, nullptr);
  const auto takes = [toolBar](TDockControl* client) {
    QRect influence;
    bool canDock = true;
    toolBar->GetSiteInfo(client, influence, QPoint(), canDock);
    return canDock;
  };
  EXPECT_FALSE(takes(main->ToolWindow(TToolWindowKind::CodeExplorer)));
  EXPECT_FALSE(takes(dialog.ToolBars().ToolBars(1)));
  auto* button = new TNeoToolButton(nullptr, main);
  EXPECT_TRUE(takes(button));
}

}  // namespace
}  // namespace qm
