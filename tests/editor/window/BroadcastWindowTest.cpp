// Registration with the broadcast window and the system-setting changes it hands on.
#include "editor/window/BroadcastWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommonStyle>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <vector>

namespace qm {
namespace {

// Registers handlers with the broadcast window and checks what reaches them. The window exists
// only while at least one handler is registered, and each message sent to it goes to the handlers
// in turn. Font, palette and style changes of the application have to arrive as WM_SETTINGCHANGE.
// The registrations are shared by the whole process, so each test removes its handlers before it
// ends.
struct TListener {
  std::vector<uint32_t> messages;
  void Received(TMessage& message) {
    messages.push_back(message.Msg);
    message.Result = 99;
  }
  TBroadcastHandler Handler() { return TBroadcastHandler::Of<&TListener::Received>(this); }
  int SettingChanges() const { return static_cast<int>(std::count(messages.begin(), messages.end(), WM_SETTINGCHANGE)); }
};

TEST(BroadcastWindow, WindowLivesWhileHandlersAreRegistered) {
  TListener first, second;
  // An empty handler is refused and does not bring the window into being.
  EXPECT_FALSE(AddBroadcastHandler(TBroadcastHandler()));
  EXPECT_EQ(BroadcastWindow(), nullptr);
  ASSERT_TRUE(AddBroadcastHandler(first.Handler()));
  ASSERT_TRUE(AddBroadcastHandler(second.Handler()));
  QObject* window = BroadcastWindow();
  ASSERT_NE(window, nullptr);
  // It has the same method as the registered listeners but is another object, so a handler is
  // identified by its object as well.
  TListener stranger;
  EXPECT_FALSE(RemoveBroadcastHandler(stranger.Handler()));
  EXPECT_EQ(BroadcastWindow(), window);
  EXPECT_TRUE(RemoveBroadcastHandler(first.Handler()));
  EXPECT_EQ(BroadcastWindow(), window);
  EXPECT_TRUE(RemoveBroadcastHandler(second.Handler()));
  EXPECT_EQ(BroadcastWindow(), nullptr);
  EXPECT_FALSE(RemoveBroadcastHandler(second.Handler()));
}

TEST(BroadcastWindow, MessagesReachEveryHandlerInOrderAndKeepTheDefaultAnswer) {
  TListener first, second;
  AddBroadcastHandler(first.Handler());
  AddBroadcastHandler(second.Handler());
  // Each listener writes 99 into its message's Result, yet the sender still gets 0: handlers
  // cannot change the answer.
  EXPECT_EQ(SendMessage(BroadcastWindow(), WM_USER + 5), 0);
  EXPECT_EQ(first.messages, std::vector<uint32_t>{WM_USER + 5});
  EXPECT_EQ(second.messages, std::vector<uint32_t>{WM_USER + 5});
  RemoveBroadcastHandler(first.Handler());
  RemoveBroadcastHandler(second.Handler());
}

TEST(BroadcastWindow, DesktopStyleFontAndPaletteChangesArriveAsSettingChanges) {
  TListener listener;
  AddBroadcastHandler(listener.Handler());
  const QFont font = QApplication::font();
  QFont bigger = font;
  bigger.setPointSize(font.pointSize() + 3);
  QApplication::setFont(bigger);
  // At least one is asked for, not exactly one, since a single change may be announced more than
  // once.
  EXPECT_GE(listener.SettingChanges(), 1);
  QApplication::setFont(font);

  // Drops what the font change and its undoing sent, so the count below can only come from the
  // palette.
  listener.messages.clear();
  const QPalette palette = QApplication::palette();
  QPalette red = palette;
  red.setColor(QPalette::Window, Qt::red);
  QApplication::setPalette(red);
  EXPECT_GE(listener.SettingChanges(), 1);
  QApplication::setPalette(palette);

  listener.messages.clear();
  // The name is kept, not the pointer, because setStyle deletes the style it replaces. The old one
  // has to be created again from its name.
  const QString styleName = QApplication::style()->name();
  QApplication::setStyle(new QCommonStyle);
  EXPECT_GE(listener.SettingChanges(), 1);
  QApplication::setStyle(QStyleFactory::create(styleName));
  RemoveBroadcastHandler(listener.Handler());
}

TEST(BroadcastWindow, HandlerMayRemoveItselfWhileCalled) {
  struct TOneShot {
    int calls = 0;
    void Received(TMessage&) {
      ++calls;
      // This is the only handler, so removing it ends the need for the window while the window is
      // still delivering the message.
      RemoveBroadcastHandler(TBroadcastHandler::Of<&TOneShot::Received>(this));
    }
  } oneShot;
  AddBroadcastHandler(TBroadcastHandler::Of<&TOneShot::Received>(&oneShot));
  SendMessage(BroadcastWindow(), WM_SETTINGCHANGE);
  EXPECT_EQ(oneShot.calls, 1);
  EXPECT_EQ(BroadcastWindow(), nullptr);
  // Carries out pending deleteLater requests now, so that none is left over for a later test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace qm
