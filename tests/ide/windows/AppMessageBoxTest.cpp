// The IDE's message box: Japanese standard buttons, the pressed button's stored number, and the
// screen it appears on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "ide/windows/AppMessageBox.h"
#include "platform/gui/Application.h"
#include "platform/gui/QtTranslation.h"
#include "tests/gui/RunLoopUntil.h"

namespace qm {
namespace {

// Opens real message boxes and checks the number each call returns, the texts shown and the screen
// used. AppMessageBox does not return until its box is closed, so a BoxAnswerer has to exist
// before the call. Its timer fires while the box is open, copies title, button texts and frame
// into a TSeenBox, and then closes the box. The test reads Seen() once the call is back. An
// answerer serves one box, as its timer stops at the first one it finds.
struct TSeenBox {
  std::string title;
  std::vector<std::string> buttons;  // texts without their "&"
  QRect geometry;
};

// Waits for the box to show, notes what it shows, and presses the button whose text holds press.
class BoxAnswerer {
public:
  explicit BoxAnswerer(std::string press) : press_(std::move(press)) {
    // The timer is a member, so the connection that captures this ends together with the answerer.
    QObject::connect(&timer_, &QTimer::timeout, [this] { LookForBox(); });
    timer_.start(5);
  }
  const TSeenBox& Seen() const { return seen_; }

private:
  void LookForBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Until the box is up there is no active modal widget, or one of another type; the timer keeps
    // running and looks again.
    if (!box || !box->isVisible()) return;
    // Stopped before the click, so that a further tick can't handle the same box twice.
    timer_.stop();
    seen_.title = box->windowTitle().toStdString();
    seen_.geometry = box->frameGeometry();
    QAbstractButton* target = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      const std::string text = button->text().remove(QLatin1Char('&')).toStdString();
      seen_.buttons.push_back(text);
      // A button's text may hold its accelerator letter besides the word, so part of the text is
      // enough. Should several buttons match, the last one is pressed.
      if (text.find(press_) != std::string::npos) target = button;
    }
    if (target) {
      target->click();
    } else {
      // Without a matching button the box must still close, or AppMessageBox would not return and
      // the test would hang.
      box->reject();
    }
  }

  std::string press_;
  QTimer timer_;
  TSeenBox seen_;
};

class AppMessageBoxTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // The static keeps the installation to one run even when the suite is set up again in the same
    // process.
    static const bool installed = InstallQtJapaneseTranslation();
    ASSERT_TRUE(installed) << "Qt's Japanese translation (qtbase_ja) is not installed";
  }
  // The main form is application-wide state, so it is cleared for the next test.
  void TearDown() override { Application().SetMainForm(nullptr); }
};

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

// MB_DEFBUTTON2 in the third row only moves the default button; the number returned for a pressed
// button stays the same.
TEST_F(AppMessageBoxTest, YesAndNoShowInJapaneseAndAnswerSixAndSeven) {
  struct TRow {
    const char* press;
    uint32_t flags;
    int result;
  } const rows[] = {
      {"はい", MB_YESNO | MB_ICONQUESTION, IDYES},
      {"いいえ", MB_YESNO, IDNO},
      {"いいえ", MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {"キャンセル", MB_YESNOCANCEL, IDCANCEL},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.press);
    BoxAnswerer answerer(row.press);
    EXPECT_EQ(AppMessageBox("保存しますか?", row.flags), row.result);
    EXPECT_EQ(answerer.Seen().title, "Quarnel Mill");
    EXPECT_TRUE(Contains(answerer.Seen().buttons, "はい"));
    EXPECT_TRUE(Contains(answerer.Seen().buttons, "いいえ"));
  }
}

// The box is rejected here, not answered. With a Cancel button that gives IDCANCEL, but a box with
// only OK gives IDOK.
TEST_F(AppMessageBoxTest, ClosingWithoutAButtonAnswersAsCancel) {
  BoxAnswerer answerer("no such button");
  EXPECT_EQ(AppMessageBox("x", MB_YESNOCANCEL), IDCANCEL);
  BoxAnswerer okAnswerer("no such button");
  EXPECT_EQ(AppMessageBox("x", MB_OK), IDOK);
}

// Runs only where the platform shows two screens side by side (the ctest entry that gives the
// offscreen platform two screens).
TEST_F(AppMessageBoxTest, AppearsOnTheScreenOfTheActiveWindowAndLeavesTheMainWindowInPlace) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) GTEST_SKIP() << "one screen only";
  const QRect second = screens[1]->geometry();
  QWidget mainForm;
  // The main window goes on the first screen and the other window on the second, so the box's
  // place tells which of the two it followed.
  mainForm.setGeometry(screens[0]->geometry().topLeft().x() + 50, screens[0]->geometry().top() + 60, 300, 200);
  mainForm.show();
  Application().SetMainForm(&mainForm);
  QWidget other;
  other.setGeometry(second.left() + 200, second.top() + 100, 200, 150);
  other.show();
  other.activateWindow();
  // Activation arrives through the event loop, so the box may open only once the other window is
  // really active.
  ASSERT_TRUE(test::RunLoopUntil([&] { return QApplication::activeWindow() == &other; }));
  const QPoint mainPlace = mainForm.pos();

  BoxAnswerer answerer("はい");
  EXPECT_EQ(AppMessageBox("x", MB_YESNO), IDYES);
  EXPECT_TRUE(second.contains(answerer.Seen().geometry.center())) << "the box shows on the active window's screen";
  EXPECT_EQ(mainForm.pos(), mainPlace);
  // After the box closes, the window that was active before it must become active again.
  EXPECT_TRUE(test::RunLoopUntil([&] { return QApplication::activeWindow() == &other; }));

  // Working in the main window, the box shows over it.
  mainForm.activateWindow();
  ASSERT_TRUE(test::RunLoopUntil([&] { return QApplication::activeWindow() == &mainForm; }));
  BoxAnswerer overMain("いいえ");
  EXPECT_EQ(AppMessageBox("x", MB_YESNO), IDNO);
  EXPECT_TRUE(screens[0]->geometry().contains(overMain.Seen().geometry.center()));
  EXPECT_EQ(mainForm.pos(), mainPlace);
}

}  // namespace
}  // namespace qm
