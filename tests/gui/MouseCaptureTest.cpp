/*
 * Checks that TCaptureManager keeps one holder of the mouse at a time, in step with Qt's mouse
 * grabber, and notifies a holder that loses it. NoticeLog widgets record the new holder from each
 * notice, null when nobody takes over. The fixture puts two of them in a shown window, and the
 * tests then end the capture by release, takeover, deactivation, focus, a pop-up, hiding or
 * deletion.
 */
#include "platform/gui/MouseCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>

#include <memory>
#include <vector>

namespace qm {
namespace {

// A widget that writes down every capture-changed notice: the new holder each time.
class NoticeLog : public QWidget {
public:
  explicit NoticeLog(QWidget* parent = nullptr) : QWidget(parent) {}
  std::vector<QWidget*> notices;

protected:
  bool event(QEvent* event) override {
    if (event->type() == TCaptureChangedEvent::EventType())
      notices.push_back(static_cast<TCaptureChangedEvent*>(event)->NewCapture());
    return QWidget::event(event);
  }
};

class MouseCapture : public testing::Test {
protected:
  // Children made before show() appear with the window, which also owns them. One made later needs
  // its own show(), as in the deletion test.
  void SetUp() override {
    window.resize(100, 100);
    a = new NoticeLog(&window);
    b = new NoticeLog(&window);
    window.show();
  }
  // The manager is shared by all the tests, so a capture left over would reach the next one.
  void TearDown() override { TCaptureManager::Instance().ReleaseCapture(); }

  TCaptureManager& manager = TCaptureManager::Instance();
  QWidget window;
  NoticeLog* a = nullptr;
  NoticeLog* b = nullptr;
};

TEST_F(MouseCapture, ReleasingGivesTheHolderTheNotice) {
  EXPECT_EQ(manager.SetCapture(a), nullptr);
  EXPECT_EQ(manager.GetCapture(), a);
  EXPECT_EQ(QWidget::mouseGrabber(), a);
  manager.ReleaseCapture();
  EXPECT_EQ(a->notices, std::vector<QWidget*>{nullptr});
  EXPECT_EQ(manager.GetCapture(), nullptr);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  // With no holder there is nobody to tell, so the count of notices stays at 1.
  manager.ReleaseCapture();
  EXPECT_EQ(a->notices.size(), 1u);
}

TEST_F(MouseCapture, TakingTheCaptureElsewhereTellsTheFormerHolder) {
  manager.SetCapture(a);
  // Taking the capture again returns the same holder and sends no notice, since nothing changes
  // hands.
  EXPECT_EQ(manager.SetCapture(a), a);
  EXPECT_TRUE(a->notices.empty());
  EXPECT_EQ(manager.SetCapture(b), a);
  EXPECT_EQ(a->notices, std::vector<QWidget*>{b});
  EXPECT_TRUE(b->notices.empty());
}

TEST_F(MouseCapture, DeactivatingTheHoldersWindowEndsTheCapture) {
  manager.SetCapture(a);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&window, &deactivate);
  EXPECT_EQ(a->notices, std::vector<QWidget*>{nullptr});
  EXPECT_EQ(manager.GetCapture(), nullptr);
}

TEST_F(MouseCapture, FocusGoingToAnotherWindowEndsTheCapture) {
  manager.SetCapture(a);
  // Focus moving to b stays within the holder's window and leaves the capture alone; only the
  // separate window further down ends it.
  QFocusEvent sameWindow(QEvent::FocusIn);
  QCoreApplication::sendEvent(b, &sameWindow);
  EXPECT_TRUE(a->notices.empty());
  QWidget other;
  QFocusEvent otherWindow(QEvent::FocusIn);
  QCoreApplication::sendEvent(&other, &otherWindow);
  EXPECT_EQ(a->notices, std::vector<QWidget*>{nullptr});
}

TEST_F(MouseCapture, APopUpEndsTheCapture) {
  manager.SetCapture(a);
  QWidget popup(nullptr, Qt::Popup);
  popup.resize(20, 20);
  popup.show();
  EXPECT_EQ(a->notices, std::vector<QWidget*>{nullptr});
  popup.close();
}

TEST_F(MouseCapture, HidingTheHolderEndsTheCapture) {
  manager.SetCapture(a);
  a->hide();
  EXPECT_EQ(a->notices, std::vector<QWidget*>{nullptr});
}

TEST_F(MouseCapture, ADeletedHolderSimplyLetsGo) {
  auto* doomed = new NoticeLog(&window);
  doomed->show();
  manager.SetCapture(doomed);
  // A destroyed widget must be forgotten, or the next SetCapture would return or notify a dead
  // pointer.
  delete doomed;
  EXPECT_EQ(manager.GetCapture(), nullptr);
  manager.SetCapture(a);
  EXPECT_EQ(manager.GetCapture(), a);
}

}  // namespace
}  // namespace qm
