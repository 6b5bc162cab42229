// The environment's window colour and font reach the lists of every tool window but the window bar.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>

#include "ide/GlobalObjects.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "platform/gui/Color.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "ui/BaseToolWindow.h"

namespace qm::test {
namespace {

using ToolWindowListColours = EditCommandsWindow;

// Runs the same check twice, once with a chosen window colour and once with the desktop's, by way
// of the shared environment options. Each pass writes the options, has the main form apply them
// and then reads palette and font back from the item views found under each tool window. The four
// old values are put back at the end, because the option object is global.
TEST_F(ToolWindowListColours, EveryToolWindowsListsTakeTheChosenOrTheDesktopsWindowColour) {
  TEnvironmentOption& environment = *EnvironmentOption;
  const bool keptDefault = environment.UseDefWinColor, keptDefFont = environment.UseDefFont;
  const TColor keptColor = environment.WinBackColor;
  const int32_t keptSize = environment.FontSize;
  struct TRow {
    bool useDefault;
    QColor expected;
  };
  // Both passes set WinBackColor to the same own colour, so the second row also shows that
  // UseDefWinColor outweighs it.
  const TRow rows[] = {{false, QColor(0x11, 0x22, 0x33)}, {true, QApplication::palette().color(QPalette::Base)}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.useDefault ? "desktop colour" : "own colour");
    environment.UseDefWinColor = row.useDefault;
    environment.WinBackColor = RGB(0x11, 0x22, 0x33);
    environment.UseDefFont = false;
    environment.FontSize = 19;
    Form().ApplyEnvironmentOption();
    for (const TToolWindowKind kind : kToolWindowCreationOrder) {
      if (kind == TToolWindowKind::WindowBar) continue;
      SCOPED_TRACE(ToolWindowName(kind));
      int lists = 0;
      for (const QAbstractItemView* list : Form().ToolWindow(kind)->findChildren<QAbstractItemView*>()) {
        // A header is itself a QAbstractItemView, so findChildren returns it too; it is neither
        // checked nor counted.
        if (qobject_cast<const QHeaderView*>(list)) continue;
        ++lists;
        EXPECT_EQ(list->palette().color(QPalette::Base), row.expected) << list->metaObject()->className();
        EXPECT_EQ(list->font().pointSize(), 19);
      }
      // Without this count a tool window without lists would pass with nothing checked.
      EXPECT_GT(lists, 0);
    }
  }
  environment.UseDefWinColor = keptDefault;
  environment.UseDefFont = keptDefFont;
  environment.WinBackColor = keptColor;
  environment.FontSize = keptSize;
}

}  // namespace
}  // namespace qm::test
