/*
 * Checks a list of open windows that adds numbered items to a menu and offers the rest through a
 * dialog. The fixture owns the windows, so a test frees one by resetting its pointer, and the list
 * must then drop it without being told. Menu tests compare the captions from Shown(), which
 * updates the items first, as the check marks depend on the answer of OnQueryActive at that
 * moment. Dialog tests go through RunDialog: the dialog is modal and blocks its caller, so a timer
 * acts on it from within its event loop.
 */
#include "ui/WindowList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/gui/MenuItem.h"

namespace qm {
namespace {

// A menu with one command of its own, a list on it, and windows named "1.pl", "2.pl" ...
class WindowListMenuFixture : public ::testing::Test {
protected:
  void SetUp() override {
    auto* command = new TMenuItem(&owner_);
    command->SetCaption("重ねて表示(&C)");
    menu_->Add(command);
    list_.SetWindowMenu(menu_);
    // Reads active_ at the time of the question, so a test can change the active window later
    // without setting the handler again.
    list_.OnQueryActive = [this](TWindowList&) { return active_; };
  }

  QWidget* AddWindow(const std::string& caption) {
    windows_.push_back(std::make_unique<QWidget>());
    windows_.back()->setWindowTitle(QString::fromStdString(caption));
    list_.AddWindow(windows_.back().get());
    return windows_.back().get();
  }
  void AddWindows(int count) {
    for (int i = 1; i <= count; ++i) AddWindow(std::to_string(i) + ".pl");
  }

  // The captions the menu shows after its own command and the line, each after an update as
  // the menu makes before it opens; a checked item is marked with "*".
  std::vector<std::string> Shown() {
    std::vector<std::string> captions;
    for (TMenuItem* item : list_.ShownItems()) {
      item->Action()->Update();
      captions.push_back(item->Caption() + (item->Checked() ? "*" : ""));
    }
    return captions;
  }

  // Declared first because the menu is made with it as owner, and so destroyed last, after the
  // list that holds the menu.
  TComponent owner_;
  TMenuItem* menu_ = new TMenuItem(&owner_);
  TWindowList list_;
  // Declared after the list, so windows still open at the end of a test are freed while the list
  // exists.
  std::vector<std::unique_ptr<QWidget>> windows_;
  QWidget* active_ = nullptr;
};

TEST_F(WindowListMenuFixture, NineWindowsAreNumberedAndATenthBringsTheDialogItem) {
  AddWindows(9);
  std::vector<std::string> nine;
  // An item's caption is the mnemonic number, a space and the window's own caption, so the first
  // is "&1 1.pl".
  for (int i = 1; i <= 9; ++i) nine.push_back("&" + std::to_string(i) + " " + std::to_string(i) + ".pl");
  EXPECT_EQ(Shown(), nine);
  // The menu's own command, the line, then the list.
  ASSERT_EQ(menu_->Count(), 11);
  EXPECT_TRUE(menu_->Item(1)->IsLine());

  // The tenth window gets no item of its own; a single item that opens the dialog follows the
  // nine.
  AddWindow("10.pl");
  std::vector<std::string> ten = nine;
  ten.push_back("その他のウィンドウ(&M)...");
  EXPECT_EQ(Shown(), ten);
}

TEST_F(WindowListMenuFixture, RemovingAWindowRenumbersAndAFreedWindowLeavesTheList) {
  QWidget* first = AddWindow("a.pl");
  AddWindow("b.pl");
  AddWindow("c.pl");
  list_.RemoveWindow(first);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 b.pl", "&2 c.pl"}));
  // Frees the window of c.pl without a call to RemoveWindow; the menu has to follow on its own.
  windows_.back().reset();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 b.pl"}));
  windows_[1].reset();
  EXPECT_TRUE(Shown().empty());
  // No windows, no line.
  EXPECT_EQ(menu_->Count(), 1);
}

TEST_F(WindowListMenuFixture, TheActiveWindowsItemIsCheckedOnlyWithAnAnswer) {
  AddWindows(2);
  active_ = windows_[1].get();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 1.pl", "&2 2.pl*"}));
  // With no handler there is no answer, so no item may be checked, although active_ still names a
  // window.
  list_.OnQueryActive = nullptr;
  EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 1.pl", "&2 2.pl"}));
}

TEST_F(WindowListMenuFixture, AnAmpersandInACaptionShowsAsItselfAfterTheNumbersMnemonic) {
  // The menu would take a single ampersand as a mnemonic, so each one in the window's caption is
  // doubled: "&&x" becomes "&&&&x". The one before the number stays single.
  AddWindow("Q&A.pl");
  AddWindow("&&x");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 Q&&A.pl", "&2 &&&&x"}));
}

TEST_F(WindowListMenuFixture, AMaxCountOfThreeShowsThreeAndTheDialogItemWhichReportsNoWindow) {
  AddWindows(5);
  list_.SetMaxCount(3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 1.pl", "&2 2.pl", "&3 3.pl", "その他のウィンドウ(&M)..."}));
  std::vector<QWidget*> clicked;
  list_.OnClick = [&](TWindowList&, QWidget* form) { clicked.push_back(form); };
  list_.ShownItems()[1]->Click();
  // The dialog item stands at index 3, behind the three windows. It reports null, by which a click
  // handler tells it from a window's item.
  list_.ShownItems()[3]->Click();
  EXPECT_EQ(clicked, (std::vector<QWidget*>{windows_[1].get(), nullptr}));
  // Out of range counts are brought inside.
  list_.SetMaxCount(0);
  EXPECT_EQ(list_.MaxCount(), 1);
  list_.SetMaxCount(12);
  EXPECT_EQ(list_.MaxCount(), 9);
  // With up to nine allowed, all five windows fit and the dialog item is gone.
  EXPECT_EQ(Shown().size(), 5u);
}

TEST_F(WindowListMenuFixture, AFreedMenuIsForgottenAndTheListGoesOn) {
  AddWindows(2);
  // The menu is freed from outside while the list still uses it. The list has to let go of its
  // pointer, or adding the next window would touch freed memory.
  delete menu_;
  menu_ = nullptr;
  EXPECT_EQ(list_.WindowMenu(), nullptr);
  AddWindow("3.pl");
  EXPECT_TRUE(list_.ShownItems().empty());
}

// Resizes a shown dialog and waits until its layout followed.
void ResizeShown(QWidget& dialog, QSize size) {
  dialog.resize(size);
  // The dialog does not go below its minimum, so waiting for the bare requested size could use up
  // every try for nothing.
  const QSize expected = size.expandedTo(dialog.minimumSize());
  // The list is 8 narrower than the dialog, 4 on either side, so its width tells when the layout
  // has caught up. The number of tries is limited, and a layout that never follows shows up in the
  // caller's checks.
  for (int i = 0; i < 200 && (dialog.size() != expected || dialog.findChild<QListWidget*>()->width() != expected.width() - 8); ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the dialog, letting act work on it once it shows; returns the dialog's choice.
QWidget* RunDialog(TWindowList& list, const std::function<void(TWinListDialog&)>& act) {
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<TWinListDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before act runs, because act may process events itself, as ResizeShown does, and the
    // timer would then call it a second time.
    poll.stop();
    act(*dialog);
    // If act left the dialog open, for instance because a check ended it early, it is closed here;
    // otherwise ShowWindowDialog would not return.
    if (dialog->isVisible()) dialog->reject();
  });
  poll.start();
  return list.ShowWindowDialog();
}

TEST_F(WindowListMenuFixture, TheDialogListsEveryWindowAndReturnsTheChosenOne) {
  AddWindows(5);
  // The limit holds for the menu; the dialog still lists all five windows.
  list_.SetMaxCount(3);
  active_ = windows_[3].get();
  QStringList shown;
  int selected = -1;
  QWidget* chosen = RunDialog(list_, [&](TWinListDialog& dialog) {
    for (int i = 0; i < dialog.ListBox().count(); ++i) shown << dialog.ListBox().item(i)->text();
    // The dialog opens with the active window's line selected, here row 3.
    selected = dialog.ListBox().currentRow();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("ウィンドウの選択"));
    dialog.ListBox().setCurrentRow(4);
    dialog.OKButton().click();
  });
  EXPECT_EQ(shown, (QStringList{"1.pl", "2.pl", "3.pl", "4.pl", "5.pl"}));
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(chosen, windows_[4].get());
  EXPECT_EQ(RunDialog(list_, [](TWinListDialog& dialog) { dialog.CancelButton().click(); }), nullptr);
  // A double click on a line chooses it.
  chosen = RunDialog(list_, [](TWinListDialog& dialog) {
    QListWidget& box = dialog.ListBox();
    const QPoint at = box.visualItemRect(box.item(1)).center();
    // As the platform delivers a double click: a click, then the second press as a double click.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, at);
  });
  EXPECT_EQ(chosen, windows_[1].get());
  // OK with no line selected chooses nothing.
  active_ = nullptr;
  // With no active window the dialog opens without a selected line, so OK has nothing to return.
  EXPECT_EQ(RunDialog(list_, [](TWinListDialog& dialog) { dialog.OKButton().click(); }), nullptr);
}

TEST_F(WindowListMenuFixture, TheFirstArrowKeyMovesInTheList) {
  AddWindows(3);
  active_ = windows_[0].get();
  QWidget* chosen = RunDialog(list_, [](TWinListDialog& dialog) {
    // The list has the focus from the start, so Down moves from the active window's row 0 to row 1
    // at once, and Return chooses that line.
    ASSERT_EQ(dialog.focusWidget(), &dialog.ListBox());
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(chosen, windows_[1].get());
}

TEST_F(WindowListMenuFixture, TheDialogReopensAtTheLastSizeAndNeverSmallerThanItsMinimum) {
  AddWindows(2);
  RunDialog(list_, [](TWinListDialog& dialog) {
    EXPECT_EQ(dialog.size(), QSize(380, 240));
    ResizeShown(dialog, QSize(500, 300));
    // The buttons stay centred along the bottom, the list above them.
    EXPECT_EQ(dialog.OKButton().geometry(), QRect(150, 272, 80, 24));
    EXPECT_EQ(dialog.CancelButton().geometry(), QRect(270, 272, 80, 24));
    EXPECT_EQ(dialog.ListBox().geometry(), QRect(4, 4, 492, 264));
    dialog.reject();
  });
  // The size is handed back to the list when the dialog closes, even by a reject, and the next
  // dialog starts from it.
  EXPECT_EQ(list_.DialogWidth, 500);
  EXPECT_EQ(list_.DialogHeight, 300);
  RunDialog(list_, [](TWinListDialog& dialog) {
    EXPECT_EQ(dialog.size(), QSize(500, 300));
    // Asks for less than the minimum in both directions; the dialog stops at 380 by 240, and that
    // is the size remembered, not the one asked for.
    ResizeShown(dialog, QSize(100, 80));
    EXPECT_EQ(dialog.size(), QSize(380, 240));
    dialog.reject();
  });
  EXPECT_EQ(list_.DialogWidth, 380);
  EXPECT_EQ(list_.DialogHeight, 240);
}

}  // namespace
}  // namespace qm
