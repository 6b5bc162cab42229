/*
 * Runs a blocking wait on a worker thread while a local event loop keeps the GUI thread painting.
 * The worker stores its outcome in a shared result and sets a flag; a repeating timer polls that
 * flag and ends the loop. A second, one-time timer creates the window if the wait is still going
 * on. The thread is joined before the outcome is read.
 */
#include "ide/windows/RegistryWaitWindow.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "platform/os/RegistryDatabase.h"
#include "resources/RegistryTexts.h"

namespace qm {

namespace {

// A free database answers well within this; only a real wait shows the window.
constexpr std::chrono::milliseconds kShowAfter{300};
// The worker does not wake the loop itself, so this is roughly the longest delay between the end
// of the wait and its being noticed.
constexpr std::chrono::milliseconds kCheckEvery{20};

struct TWaitResult {
  std::atomic<bool> done{false};
  std::optional<ERegistryException> failure;  // written before done is set
};

std::unique_ptr<QWidget> MakeWaitWindow(QWidget* owner) {
  auto window = std::make_unique<QWidget>(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window->setWindowTitle(QStringLiteral("Quarnel Mill"));
  window->setWindowModality(Qt::ApplicationModal);
  window->setObjectName(QStringLiteral("RegistryWaitWindow"));
  auto* layout = new QVBoxLayout(window.get());
  layout->addWidget(new QLabel(QString::fromUtf8(kTextRegistryWaiting), window.get()));
  auto* bar = new QProgressBar(window.get());
  bar->setRange(0, 0);  // no end known: the bar shows that the program is alive
  layout->addWidget(bar);
  window->adjustSize();
  return window;
}

}  // namespace

std::optional<ERegistryException> WaitForRegistryWithWindow(QWidget* owner, std::chrono::milliseconds limit) {
  auto result = std::make_shared<TWaitResult>();
  std::thread worker([result, limit] {
    // An exception leaving a thread function would end the program, so whatever is thrown becomes
    // a stored failure.
    try {
      registry::WaitForWriteAccess(limit);
    } catch (const ERegistryException& error) {
      result->failure = error;
    } catch (const std::exception& error) {
      result->failure = ERegistryException(error.what());
    } catch (...) {
      result->failure = ERegistryException("The registry database could not be reached");
    }
    // The release store pairs with the acquire loads: a thread that sees the flag set also sees
    // the failure written before it.
    result->done.store(true, std::memory_order_release);
  });

  QEventLoop loop;
  std::unique_ptr<QWidget> window;
  QTimer check;
  check.setInterval(kCheckEvery);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (result->done.load(std::memory_order_acquire)) loop.quit();
  });
  // The loop is the timer's context object, so once this function has returned and the loop is
  // gone, a timer still pending does not call into the dead locals.
  QTimer::singleShot(kShowAfter, &loop, [&] {
    if (result->done.load(std::memory_order_acquire)) return;
    window = MakeWaitWindow(owner);
    window->show();
  });
  check.start();
  // If the worker finishes between this test and the start of the loop, nothing is lost: the next
  // timer tick finds the flag set.
  if (!result->done.load(std::memory_order_acquire)) loop.exec(QEventLoop::ExcludeUserInputEvents);
  check.stop();
  // A joinable std::thread must be joined before it is destroyed, or the program terminates.
  worker.join();
  return result->failure;
}

}  // namespace qm
