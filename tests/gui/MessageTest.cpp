/*
 * Sends and posts messages to THiddenWindow receivers and checks when, where and with what result
 * their handlers run. A posted message waits in Qt's event queue, while a sent one runs the
 * handler before the call returns. Recorder is the usual receiver: it keeps a copy of what arrives
 * and answers with a value computed from it.
 */
#include "platform/gui/Message.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>
#include <thread>
#include <vector>

#include "platform/gui/GuiCallQueueQt.h"

namespace qm {
namespace {

// A receiver that writes down every message it gets.
struct Recorder {
  std::vector<TMessage> seen;
  THiddenWindow window{[this](TMessage& m) {
    // The copy is taken before Result is set. Doubling WParam gives the sender a recognisable
    // answer: 21 comes back as 42.
    seen.push_back(m);
    m.Result = static_cast<LRESULT>(m.WParam) * 2;
  }};
};

TEST(Messages, APostedMessageArrivesLaterWithItsWords) {
  Recorder recorder;
  EXPECT_TRUE(PostMessage(&recorder.window, WM_USER + 1, 7, -3));
  EXPECT_TRUE(recorder.seen.empty());
  // Delivers this window's queued messages without running an event loop.
  QCoreApplication::sendPostedEvents(&recorder.window);
  ASSERT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(recorder.seen[0].Msg, WM_USER + 1);
  EXPECT_EQ(recorder.seen[0].WParam, 7u);
  EXPECT_EQ(recorder.seen[0].LParam, -3);
}

TEST(Messages, ASentMessageRunsAtOnceAndReturnsTheResult) {
  Recorder recorder;
  EXPECT_EQ(SendMessage(&recorder.window, WM_USER, 21, 0), 42);
  EXPECT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(SendMessage(nullptr, WM_USER), 0);
  EXPECT_FALSE(PostMessage(nullptr, WM_USER));
}

TEST(Messages, MessagesPostedToADeletedReceiverAreDropped) {
  int delivered = 0;
  auto doomed = std::make_unique<THiddenWindow>([&](TMessage&) { ++delivered; });
  THiddenWindow survivor([&](TMessage&) { delivered += 100; });
  PostMessage(doomed.get(), WM_USER);
  PostMessage(doomed.get(), WM_USER);
  PostMessage(&survivor, WM_USER);
  // Two messages are still queued here. Each would add 1 if delivered, so exactly 100 means that
  // only the survivor's message ran.
  doomed.reset();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(delivered, 100);
}

TEST(Messages, AWorkerThreadSendsThroughTheGuiThread) {
  TGuiCallQueueQt wakeUp;
  Recorder recorder;
  QEventLoop loop;
  LRESULT result = 0;
  std::thread::id handledOn;
  recorder.window.SetWndProc([&](TMessage& m) {
    handledOn = std::this_thread::get_id();
    m.Result = 5;
    if (m.Msg == WM_APP + 4) loop.quit();
  });
  std::thread worker([&] {
    // The post follows only once the send has returned, so result is already written when the loop
    // quits.
    result = SendMessage(&recorder.window, WM_APP + 3);
    PostMessage(&recorder.window, WM_APP + 4);
  });
  // The loop must run before the join: the worker waits for a handler that runs on this thread, so
  // joining first would block both.
  loop.exec();
  worker.join();
  EXPECT_EQ(result, 5);
  EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST(Messages, RegisteredNamesGiveOneNumberEach) {
  const uint32_t a = RegisterWindowMessage("QuarnelMill1.0 hand-over");
  // Differs from the first name only in case and must get the same number.
  const uint32_t b = RegisterWindowMessage("QUARNELMILL1.0 HAND-OVER");
  const uint32_t c = RegisterWindowMessage("another message");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST(Messages, AFailingHandlerDoesNotEscapeTheEventLoop) {
  THiddenWindow window([](TMessage&) { throw std::runtime_error("handler failed"); });
  EXPECT_NO_THROW(SendMessage(&window, WM_USER));
}

}  // namespace
}  // namespace qm
