/*
 * Checks the queue of waiting CGI requests: it copies what is added, keeps the order of arrival
 * and reports changes through OnChange. The fixture counts the notices and checks their sender,
 * and the tests compare that count with the queue's contents. Updates may be nested, and the
 * notice then waits for the outermost end.
 */
#include "debug/cgi/CGICueManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/cgi/CGIRequestWindow.h"

namespace qm {
namespace {

// Requests refer to a window by pointer, and the tests need only distinct addresses, so the text
// is ignored.
class CGICueNullWindow : public TCGIRequestWindow {
public:
  void PostText(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

TCGICue Cue(const std::string& script, TCGIRequestWindow* window = nullptr) {
  TCGICue cue;
  cue.Script = script;
  cue.Window = window;
  return cue;
}

std::vector<std::string> Scripts(const TCGICueManager& queue) {
  std::vector<std::string> scripts;
  for (int32_t i = 0; i < queue.Count(); ++i) scripts.push_back(queue.Items(i)->Script);
  return scripts;
}

class CGICueManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    queue.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &queue);
      ++notices;
    };
  }
  TCGICueManager queue;
  int notices = 0;
};

TEST_F(CGICueManagerTest, KeepsCopiesOldestFirstAndNotifiesOncePerUpdate) {
  TCGICue cue = Cue("/site/a.cgi");
  cue.Step = true;
  cue.Method = cmPost;
  cue.Data = "x=1";
  cue.Frame = "main";
  queue.BeginUpdate();
  queue.Add(cue);
  queue.Add(Cue("/site/b.cgi"));
  // The inner pair only deepens the nesting. Its EndUpdate leaves the outer update open, so three
  // additions are still unreported until the second EndUpdate.
  queue.BeginUpdate();
  queue.Add(Cue("/site/c.pl"));
  queue.EndUpdate();
  EXPECT_EQ(notices, 0);
  queue.EndUpdate();
  EXPECT_EQ(notices, 1);

  // Changes the caller's cue after it was queued; the entry must still hold "x=1".
  cue.Data = "changed";
  EXPECT_EQ(Scripts(queue), (std::vector<std::string>{"/site/a.cgi", "/site/b.cgi", "/site/c.pl"}));
  const TCGICue& first = *queue.Items(0);
  EXPECT_TRUE(first.Step);
  EXPECT_EQ(first.Method, cmPost);
  EXPECT_EQ(first.Data, "x=1");
  EXPECT_EQ(first.Frame, "main");

  queue.Delete(1);
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(Scripts(queue), (std::vector<std::string>{"/site/a.cgi", "/site/c.pl"}));
}

TEST_F(CGICueManagerTest, ClearNotifiesOnlyWhenSomethingWasQueued) {
  queue.Clear();
  EXPECT_EQ(notices, 0);
  queue.Add(Cue("/a.cgi"));
  queue.Add(Cue("/b.cgi"));
  // Each addition outside an update has notified, so the count starts afresh for Clear.
  notices = 0;
  queue.Clear();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(queue.Count(), 0);
  queue.Clear();
  EXPECT_EQ(notices, 1);
}

TEST_F(CGICueManagerTest, IndexesOutsideTheQueueChangeNothing) {
  queue.Add(Cue("/a.cgi"));
  notices = 0;
  // With one entry, 0 is the only valid index; -1 and 1 lie just outside it.
  queue.Delete(-1);
  queue.Delete(1);
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(queue.Items(1), nullptr);
  EXPECT_EQ(queue.Items(-1), nullptr);
  EXPECT_EQ(queue.Count(), 1);
  // An unmatched EndUpdate neither notifies nor spoils the next update.
  queue.EndUpdate();
  // Exactly one notice shows that the nesting depth is still balanced.
  queue.Add(Cue("/b.cgi"));
  EXPECT_EQ(notices, 1);
}

TEST_F(CGICueManagerTest, DeleteByWindowKeepsTheOtherWindowsRequestsInOrder) {
  CGICueNullWindow going;
  CGICueNullWindow staying;
  queue.BeginUpdate();
  // The windows alternate, so an entry to be removed stands at both ends and between two that
  // stay.
  queue.Add(Cue("/1.cgi", &going));
  queue.Add(Cue("/2.cgi", &staying));
  queue.Add(Cue("/3.cgi", &going));
  queue.Add(Cue("/4.cgi", &staying));
  queue.Add(Cue("/5.cgi", &going));
  queue.EndUpdate();
  notices = 0;

  queue.DeleteByWindow(&going);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Scripts(queue), (std::vector<std::string>{"/2.cgi", "/4.cgi"}));

  // No entry belongs to the window any more, so the second call is silent.
  queue.DeleteByWindow(&going);
  EXPECT_EQ(notices, 1);
}

TEST(CGICueManagerEndTest, TheListenerDoesNotHearTheQueuesEnd) {
  int notices = 0;
  {
    TCGICueManager queue;
    // Queued before the listener is set, so a notice could come only from destroying a queue that
    // still holds an entry.
    queue.Add(Cue("/a.cgi"));
    queue.OnChange = [&notices](TObject*) { ++notices; };
  }
  EXPECT_EQ(notices, 0);
}

}  // namespace
}  // namespace qm
