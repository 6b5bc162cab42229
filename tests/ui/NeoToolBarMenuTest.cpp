// A toolbar of menu buttons used as a menu bar: the press opens the button's menu under it, Left
// and Right switch to the neighbouring menu buttons (wrapping, only at the top level), and the
// pointer switches only along a run of grouped menu buttons.
#include "ui/NeoToolBarMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MenuItem.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"

namespace qm {
namespace {

// Menu buttons F, E, X (not grouped), V, H (grouped, but without a menu item), each menu with
// two items; E's first item has a sub-menu.
class NeoToolBarMenuFixture : public testing::Test {
protected:
  void SetUp() override {
    window.setGeometry(40, 40, 400, 300);
    bar = new TNeoToolBar(nullptr, &window);
    bar->setGeometry(0, 0, 400, 30);
    bar->SetStyle(TNTBStyle::Horizon);
    for (const char* name : {"F", "E", "X", "V", "H"}) {
      auto* button = new TNeoToolButton;
      button->setObjectName(name);
      button->SetGrouped(std::string(name) != "X");
      if (std::string(name) != "H") {
        auto* item = new TMenuItem(&items);
        item->SetCaption(name);
        for (int i = 0; i < 2; ++i) {
          auto* sub = new TMenuItem(&items);
          sub->SetCaption(std::string(name) + std::to_string(i));
          item->Add(sub);
        }
        if (std::string(name) == "E") {
          auto* deeper = new TMenuItem(&items);
          deeper->SetCaption("E0a");
          item->Item(0)->Add(deeper);
        }
        button->SetMenuItem(item);
      }
      bar->AddButton(button);
      buttons.push_back(button);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::processEvents();
  }

  TNeoToolButton* Button(const char* name) const {
    for (TNeoToolButton* button : buttons)
      if (button->objectName() == name) return button;
    return nullptr;
  }
  QMenu* MenuOf(const char* name) const { return Button(name)->MenuItem()->Submenu(); }
  void Open(const char* name) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, Button(name)->mapTo(&window, QPoint(3, 3)));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, Button(name)->mapTo(&window, QPoint(3, 3)));
  }
  // The name of the button whose menu is open once the queue has settled, "none" without one.
  std::string OpenName() {
    (void)QTest::qWaitFor([] { return TrackedMenuButton() != nullptr; }, 200);
    TNeoToolButton* open = TrackedMenuButton();
    return open && open->MenuItem()->Submenu()->isVisible() ? open->objectName().toStdString() : "none";
  }
  void Key(Qt::Key key) {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, key);
  }
  // Moves the pointer, held by the open menu, over a button.
  void PointAt(const char* name) {
    QMenu* menu = MenuOf(TrackedMenuButton()->objectName().toStdString().c_str());
    const QPoint global = Button(name)->mapToGlobal(QPoint(5, 5));
    QTest::mouseMove(menu->windowHandle(), menu->mapFromGlobal(global));
  }

  TComponent items;
  QWidget window;
  TNeoToolBar* bar = nullptr;
  std::vector<TNeoToolButton*> buttons;
};

TEST_F(NeoToolBarMenuFixture, APressOpensTheMenuUnderTheButtonAndAReleaseOverItLeavesItOpen) {
  Open("F");
  EXPECT_EQ(OpenName(), "F");
  EXPECT_EQ(bar->MenuButton(), Button("F"));
  EXPECT_TRUE(Button("F")->PressedLook());
  EXPECT_EQ(MenuOf("F")->pos(), Button("F")->mapToGlobal(QPoint(0, Button("F")->height())));
  MenuOf("F")->close();
  EXPECT_EQ(bar->MenuButton(), nullptr);
  EXPECT_FALSE(Button("F")->PressedLook());
  EXPECT_EQ(TrackedMenuToolBar(), nullptr);
}

TEST_F(NeoToolBarMenuFixture, NextAndPreviousMenuButtonsWrapAndSkipButtonsThatAreNotGroupedShownOrEnabled) {
  EXPECT_EQ(NextMenuButton(*bar, *Button("E"), true), Button("V")) << "X is not grouped";
  EXPECT_EQ(NextMenuButton(*bar, *Button("H"), true), Button("F")) << "wraps to the first";
  EXPECT_EQ(NextMenuButton(*bar, *Button("F"), false), Button("H")) << "wraps to the last";
  Button("H")->SetVisible(false);
  Button("F")->SetEnabled(false);
  EXPECT_EQ(NextMenuButton(*bar, *Button("V"), true), Button("E"));
  for (TNeoToolButton* button : buttons) button->SetGrouped(button == Button("E"));
  EXPECT_EQ(NextMenuButton(*bar, *Button("E"), true), nullptr) << "the walk comes back to the start";
}

TEST_F(NeoToolBarMenuFixture, RightAndLeftSwitchAlongTheMenuButtonsWithTheFirstItemHighlighted) {
  Button("X")->SetGrouped(true);
  Button("H")->SetGrouped(false);
  Open("F");
  ASSERT_EQ(OpenName(), "F");
  Key(Qt::Key_Right);
  ASSERT_EQ(OpenName(), "E");
  EXPECT_FALSE(MenuOf("F")->isVisible());
  EXPECT_EQ(MenuOf("E")->activeAction(), MenuOf("E")->actions().front()) << "the first item is highlighted";
  EXPECT_EQ(bar->MenuButton(), Button("E"));
  EXPECT_FALSE(Button("F")->PressedLook());
  // The highlighted item has a sub-menu: Right opens it instead of switching.
  Key(Qt::Key_Right);
  QTest::qWait(20);
  EXPECT_EQ(TrackedMenuButton(), Button("E"));
  // Left in the sub-menu closes the sub-menu only.
  Key(Qt::Key_Left);
  QTest::qWait(20);
  EXPECT_EQ(OpenName(), "E");
  Key(Qt::Key_Left);
  ASSERT_EQ(OpenName(), "F");
  Key(Qt::Key_Left);
  EXPECT_EQ(OpenName(), "V") << "Left on the first wraps to the last menu button";
  Key(Qt::Key_Right);
  EXPECT_EQ(OpenName(), "F") << "Right on the last wraps to the first";
}

TEST_F(NeoToolBarMenuFixture, ThePointerSwitchesOnlyAlongARunOfGroupedMenuButtons) {
  Open("F");
  ASSERT_EQ(OpenName(), "F");
  PointAt("E");
  ASSERT_EQ(OpenName(), "E");
  PointAt("X");
  QTest::qWait(20);
  EXPECT_EQ(OpenName(), "E") << "X is not grouped";
  PointAt("V");
  QTest::qWait(20);
  EXPECT_EQ(OpenName(), "E") << "nor across it";
  PointAt("F");
  EXPECT_EQ(OpenName(), "F");
}

}  // namespace
}  // namespace qm
