/*
 * Exercises a buffer that several clients share and that is as large as the largest request among
 * them. Each client registers a routine that is called when it has to fetch the address again, and
 * the tests read the log of those calls to see who was told and in which order. A client registers
 * before it requests, and unregisters before it goes away.
 */
#include "editor/draw/ShareWorkMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// A kernel as the buffer sees it: it remembers the address each time it is told.
struct Client {
  std::string name;
  std::vector<std::string>* told;
  char* address = nullptr;
  void Changed(TShareWorkMemory& memory) {
    address = memory.Buffer();
    told->push_back(name);
  }
  // The routine is bound to this object's address, so a client must not move or die while it is
  // registered.
  TShareWorkMemory::TChangeRoutine Routine() { return TShareWorkMemory::TChangeRoutine::Of<&Client::Changed>(this); }
};

class ShareWorkMemoryTest : public testing::Test {
protected:
  void SetUp() override {
    for (Client* c : {&a, &b}) memory.Register(c, c->Routine());
  }
  std::vector<std::string> told;
  Client a{"a", &told}, b{"b", &told};
  // Declared after the clients so that it is destroyed before them, while the objects its routines
  // point to still exist.
  TShareWorkMemory memory;
};

TEST_F(ShareWorkMemoryTest, RegisteringCallsNothing) {
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(memory.Buffer(), nullptr);
}

TEST_F(ShareWorkMemoryTest, ALargerRequestMakesANewBufferAndTellsEveryClientNewestFirst) {
  memory.Request(&a, 32784);
  EXPECT_EQ(memory.Size(), 32784u);
  EXPECT_EQ(told, (std::vector<std::string>{"b", "a"}));
  // The addresses were read inside the routines, so equality shows that the new buffer was in
  // place before anyone was told.
  EXPECT_EQ(a.address, memory.Buffer());
  EXPECT_EQ(b.address, memory.Buffer());
}

TEST_F(ShareWorkMemoryTest, ASmallerRequestKeepsTheBufferAndTellsOnlyTheRequester) {
  memory.Request(&a, 1000);
  char* buffer = memory.Buffer();
  told.clear();
  memory.Request(&b, 500);
  EXPECT_EQ(memory.Buffer(), buffer);
  EXPECT_EQ(memory.Size(), 1000u);
  EXPECT_EQ(told, std::vector<std::string>{"b"});
  told.clear();
  memory.Request(&b, 500);
  EXPECT_TRUE(told.empty());
}

TEST_F(ShareWorkMemoryTest, UnregisteringTheLargestShrinksToTheNextLargestAndTellsTheRest) {
  memory.Request(&a, 1000);
  memory.Request(&b, 600);
  told.clear();
  memory.Unregister(&a);
  EXPECT_EQ(memory.Size(), 600u);
  EXPECT_EQ(told, std::vector<std::string>{"b"});
  EXPECT_EQ(b.address, memory.Buffer());
  told.clear();
  memory.Unregister(&b);
  EXPECT_EQ(memory.Size(), 0u);
  EXPECT_EQ(memory.Buffer(), nullptr);
  EXPECT_TRUE(told.empty());
}

TEST_F(ShareWorkMemoryTest, UnregisteringASmallerClientChangesNothing) {
  memory.Request(&a, 1000);
  // This ties with a's request, so a still needs all 1000 bytes once b has left.
  memory.Request(&b, 1000);
  memory.Unregister(&b);
  told.clear();
  Client c{"c", &told};
  memory.Register(&c, c.Routine());
  memory.Request(&c, 10);
  memory.Unregister(&c);
  EXPECT_EQ(memory.Size(), 1000u);
  EXPECT_EQ(told, std::vector<std::string>{"c"});
  // c is no longer registered, so this second call has to be harmless. The first one was needed
  // because c dies before the fixture's memory does.
  memory.Unregister(&c);
}

}  // namespace
}  // namespace qm
