/*
 * Feeds TCheckOutput from a worker thread and looks at what a TCheckLog receives once the GUI call
 * queue is served. Text is cut into lines on the way, and the finish needs both EndProcess and
 * EndOutput, in either order. Nothing is expected in the log before the queue has been served on
 * the test's own thread.
 */
#include "perl/check/CheckOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/perl/check/CheckLog.h"

namespace qm {
namespace {

using test::kFinished;
using test::TCheckLog;

// Both callbacks hold the log's address, so the log must outlive the calls still queued. The tests
// declare it before the output for that reason.
std::shared_ptr<TCheckOutput> OutputInto(TCheckLog& log) {
  return TCheckOutput::Create(TCheckOutput::TLineEvent::Of<&TCheckLog::Line>(&log),
                              [&log] { log.Finish(nullptr); });
}

// Writes text from a worker thread in pieces of one to three bytes, as a pipe may cut it.
void WriteInPiecesFromAWorker(TCheckOutput& output, const std::string& text) {
  std::thread reader([&] {
    for (size_t at = 0, piece = 1; at < text.size(); at += piece, piece = piece % 3 + 1) {
      // The last piece may be shorter than its turn. Sizes run 1, 2, 3, 1 and so on, which in the
      // first test cuts the CR LF after "five" in two; it must still count as one line end.
      const size_t count = std::min(piece, text.size() - at);
      output.Write(text.data() + at, static_cast<int32_t>(count));
    }
  });
  // Once this returns, the text is written completely, so the ends that a test reports next come
  // after it.
  reader.join();
}

TEST(CheckOutput, LinesReachTheGuiThreadInOrderAndTheFinishComesAfterBothEnds) {
  for (const bool processEndsFirst : {true, false}) {
    SCOPED_TRACE(processEndsFirst ? "process ends first" : "output ends first");
    TCheckLog log;
    auto output = OutputInto(log);
    WriteInPiecesFromAWorker(*output, "one\r\ntwo\rthree\n\nfive\r\n\rseven without end");
    if (processEndsFirst)
      output->EndProcess();
    else
      output->EndOutput();
    test::ServeAllGuiCalls();
    // One end alone must not finish the check, whichever it is.
    EXPECT_FALSE(log.Finished());

    if (processEndsFirst)
      output->EndOutput();
    else
      output->EndProcess();
    test::ServeAllGuiCalls();
    // The rest without a line end is delivered as a line too, ahead of the finish. The lone CR
    // after "five" and its CR LF gives an empty line.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"one", "two", "three", "", "five", "", "seven without end",
                                                     kFinished}));
    EXPECT_TRUE(log.AllOnThisThread());
  }
}

TEST(CheckOutput, EachEndCountsOnceSoTheFinishComesOnce) {
  TCheckLog log;
  auto output = OutputInto(log);
  output->EndProcess();
  output->EndProcess();
  output->EndOutput();
  output->EndOutput();
  test::ServeAllGuiCalls();
  EXPECT_EQ(log.entries, (std::vector<std::string>{kFinished}));
}

TEST(CheckOutput, ADroppedOutputDeliversNeitherQueuedLinesNorTheFinish) {
  TCheckLog log;
  auto output = OutputInto(log);
  WriteInPiecesFromAWorker(*output, "queued\nalso queued\npending");
  // By now lines are waiting in the queue and "pending" has no line end yet; neither may reach the
  // log.
  output->Drop();
  output->EndOutput();
  output->EndProcess();
  output.reset();  // the queued calls keep what they need alive
  test::ServeAllGuiCalls();
  EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace qm
