// A run whose output is cached: the script's output reaches the listener in one piece at each
// stop and at the end, whole, in order and on the GUI thread.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/debug/debugger/DebuggerSessionFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::DebuggerSessionTest;

// Hundreds of separate writes before and after the line that stops.
const char kManyWrites[] =
    "$| = 1;\n"
    "print \"before $_\\n\" for 1 .. 300;\n"
    "my $stop = 1;\n"
    "print \"after $_\\n\" for 1 .. 300;\n";

std::string Lines(const char* word) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += std::string(word) + " " + std::to_string(i) + "\n";
  return text;
}

class SessionOutputCache : public DebuggerSessionTest {
protected:
  void SetUp() override {
    DebuggerSessionTest::SetUp();
    script = (test::TestFolder() / "many-writes.pl").string();
    std::ofstream(script, std::ios::binary) << kManyWrites;
    Script(script);
    debugger.OnOutput = [this](const char* data, int64_t count) {
      pieces.emplace_back(data, static_cast<size_t>(count));
      threads.push_back(std::this_thread::get_id());
    };
    debugger.OnBreak = [this](TObject*) {
      ++breaks;
      piecesAtBreak.push_back(pieces.size());
    };
  }
  void TearDown() override {
    DebuggerSessionTest::TearDown();
    debugger.BreakPoints().Clear();
  }

  std::string Whole() const {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
  }

  std::string script;
  std::vector<std::string> pieces;
  std::vector<std::thread::id> threads;
  std::vector<size_t> piecesAtBreak;
};

TEST_F(SessionOutputCache, CachedOutputComesInOnePieceAtTheStopAndOneAtTheEnd) {
  debugger.Settings().CacheOutput = true;
  debugger.BreakPoints().AddBreakPoint(script, 3);
  debugger.Run();
  ASSERT_TRUE(WaitBreak());
  // All the script wrote before it stopped came before the stop's notification, at once.
  ASSERT_EQ(piecesAtBreak.size(), 1u);
  EXPECT_EQ(piecesAtBreak[0], 1u);
  EXPECT_EQ(Whole(), Lines("before"));
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_LE(pieces.size(), 2u) << "600 writes, delivered at the stop and at the end only";
  EXPECT_EQ(Whole(), Lines("before") + Lines("after"));
  for (const std::thread::id& thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(SessionOutputCache, AnUncachedRunHandsItsOutputOverAsItIsRead) {
  debugger.Settings().CacheOutput = false;
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(Whole(), Lines("before") + Lines("after"));
  for (const std::thread::id& thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
  // A cached run after it starts with nothing left over.
  pieces.clear();
  debugger.Settings().CacheOutput = true;
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(pieces.size(), 1u);
  EXPECT_EQ(Whole(), Lines("before") + Lines("after"));
}

}  // namespace
}  // namespace qm
