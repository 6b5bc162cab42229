/*
 * Checks how instances that share a name pass requests to open a file to one another, with
 * instance_helper processes or further TOpenChecker objects as the peers. A helper started with
 * "serve" joins, prints a ready line and answers requests as its last argument says; one started
 * with "send" asks about a file and prints the outcome. The tests wait for a ready line before
 * they start the next instance, because the joining order decides who is asked first. Finish then
 * ends a helper and returns its printed lines, from which Requests picks the requests it received.
 */
#include "foundation/OpenChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/foundation/InstanceTestSupport.h"

namespace qm {
namespace {

using test::THelperProcess;

// rfind with position 0 can match only at the start of the line, so a line with "request:" further
// on is left out.
std::vector<std::string> Requests(const std::vector<std::string>& lines) {
  std::vector<std::string> requests;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(requests),
               [](const std::string& line) { return line.rfind("request:", 0) == 0; });
  return requests;
}

// Accepts or refuses every file and remembers the names, in this process.
struct TOpenRecorder {
  bool accept = true;
  std::mutex guard;
  std::vector<std::string> names;
  // The answer goes back to the asking instance through accepted; the lock covers names while it
  // grows.
  void OpenRequest(TObject*, const std::string& fileName, bool& accepted) {
    std::lock_guard<std::mutex> lock(guard);
    names.push_back(fileName);
    accepted = accept;
  }
  void Attach(TOpenChecker& checker) {
    checker.SetOnOpenRequest(TOpenChecker::TOpenRequestEvent::Of<&TOpenRecorder::OpenRequest>(this));
  }
};

TEST(OpenChecker, TheFirstInstanceIsFirstAndASecondHandsItAFile) {
  THelperProcess first({"serve", "Hand", "accept"});
  EXPECT_EQ(first.LineStarting("ready"), "ready first=1");
  THelperProcess second({"send", "Hand", "dir/a.pl"});
  EXPECT_EQ(second.ReadLine(), "ready first=0");
  EXPECT_EQ(second.ReadLine(), "accepted");
  EXPECT_EQ(Requests(first.Finish()), std::vector<std::string>{"request:dir/a.pl"});
}

// With "accept" first, the second instance must see no request at all, so the counts of requests
// are checked along with the result.
TEST(OpenChecker, TheInstancesAreAskedInJoiningOrderUntilOneAccepts) {
  struct Row {
    const char* name;
    const char* firstAnswer;
    const char* secondAnswer;
    const char* result;
    size_t firstAsked, secondAsked;
  } rows[] = {
      {"a refusal falls through to the next", "refuse", "accept", "accepted", 1, 1},
      {"the later one is not asked once one accepted", "accept", "accept", "accepted", 1, 0},
      {"nobody accepts", "refuse", "refuse", "refused", 1, 1},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a list of its own, Order0 to Order2, so that no instance of an earlier row can
    // answer.
    const std::string base = "Order" + std::to_string(index++);
    THelperProcess first({"serve", base, row.firstAnswer});
    ASSERT_EQ(first.LineStarting("ready"), "ready first=1");
    THelperProcess second({"serve", base, row.secondAnswer});
    ASSERT_EQ(second.LineStarting("ready"), "ready first=0");
    THelperProcess sender({"send", base, "b.pl"});
    ASSERT_EQ(sender.LineStarting("ready"), "ready first=0");
    EXPECT_EQ(sender.ReadLine(), row.result);
    // Finish reads until the helper has exited, so a request printed late is still counted.
    EXPECT_EQ(Requests(first.Finish()).size(), row.firstAsked);
    EXPECT_EQ(Requests(second.Finish()).size(), row.secondAsked);
  }
}

// SIGKILL gives the first instance no chance to leave the list, so the request meets a dead peer
// before the living one.
TEST(OpenChecker, AKilledInstanceIsSkipped) {
  THelperProcess doomed({"serve", "Killed", "accept"});
  ASSERT_EQ(doomed.LineStarting("ready"), "ready first=1");
  THelperProcess survivor({"serve", "Killed", "accept"});
  ASSERT_EQ(survivor.LineStarting("ready"), "ready first=0");
  // Joins while both helpers are alive, so the dead one is a peer it could have known.
  TOpenChecker checker("Killed");
  doomed.Kill();
  EXPECT_TRUE(checker.OpenFileRequest("c.pl"));
  EXPECT_EQ(Requests(survivor.Finish()), std::vector<std::string>{"request:c.pl"});
}

// The asking instance does not count as a receiver for its own request.
TEST(OpenChecker, ALoneInstanceIsFirstAndNobodyAcceptsItsFiles) {
  TOpenChecker checker("Lone");
  EXPECT_TRUE(checker.IsFirstInstance());
  EXPECT_FALSE(checker.OpenFileRequest("d.pl"));
}

// The line "request:" with nothing after it shows that the request was delivered, and was not
// dropped for having no name.
TEST(OpenChecker, AnEmptyFileNameArrivesEmpty) {
  THelperProcess first({"serve", "Empty", "accept"});
  ASSERT_EQ(first.LineStarting("ready"), "ready first=1");
  THelperProcess second({"send", "Empty", ""});
  EXPECT_EQ(second.LineStarting("accepted"), "accepted");
  EXPECT_EQ(Requests(first.Finish()), std::vector<std::string>{"request:"});
}

// The receiver is in the list but has no event set, and that has to count as a refusal.
TEST(OpenChecker, AnInstanceWithoutAHandlerRefuses) {
  TOpenChecker receiver("NoHandler");
  TOpenChecker sender("NoHandler");
  EXPECT_FALSE(sender.IsFirstInstance());
  EXPECT_FALSE(sender.OpenFileRequest("e.pl"));
}

// Builds a four-byte length, lowest byte first, followed by the name: 10 becomes 0A 00 00 00. The
// length is given apart from the name so that the two can disagree.
std::string OpenPayload(uint32_t length, const std::string& name) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((length >> shift) & 0xFF);
  return bytes + name;
}

TEST(OpenChecker, AFileNameLengthThatDoesNotFitIsRefusedUnread) {
  TOpenRecorder recorder;
  TOpenChecker receiver("Bogus");
  recorder.Attach(receiver);
  // The checker named Bogus joins the list Bogus_Memory; it is the only member so far, so entry 0
  // is its socket.
  const std::string socketName = test::ListedSockets("Bogus_Memory").at(0);
  const uint32_t cap = TOpenChecker::kMaxFileNameSize;
  struct Row {
    const char* name;
    // "f.pl" has 4 bytes, so a stated length of 10 is too long and 2 is too short; three bytes
    // cannot even hold the length.
    std::string payload;
  } rows[] = {
      {"a length near 4 GiB", OpenPayload(0xFFFFFFFFu, "f.pl")},
      {"a length past the bytes sent", OpenPayload(10, "f.pl")},
      {"a length short of the bytes sent", OpenPayload(2, "f.pl")},
      {"a length over the cap", OpenPayload(cap + 1, std::string(100, 'x'))},
      {"no room for the length", std::string(3, '\0')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The frame states the payload's true size, so only the length inside the payload is wrong and
    // the request gets as far as the check of that length.
    const test::TRawAnswer answer = test::SendRawBytes(
        socketName, test::Frame(test::kUserMessageFrame, TOpenChecker::kOpenRequest,
                                static_cast<uint32_t>(row.payload.size()), row.payload));
    // A refusal is still an answer: the receiver has to reply with 0, neither staying silent nor
    // calling the handler.
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.result, 0);
  }
  EXPECT_TRUE(recorder.names.empty());
  TOpenChecker sender("Bogus");
  // Tests the limit from both sides: cap bytes arrive whole, cap + 1 are turned down, and the
  // recorder ends up with just the first.
  EXPECT_TRUE(sender.OpenFileRequest(std::string(cap, 'y'))) << "the longest name allowed still travels";
  EXPECT_FALSE(sender.OpenFileRequest(std::string(cap + 1, 'y'))) << "a longer one is not sent";
  std::lock_guard<std::mutex> lock(recorder.guard);
  EXPECT_EQ(recorder.names, std::vector<std::string>{std::string(cap, 'y')});
}

}  // namespace
}  // namespace qm
