/*
 * Checks the two lifetimes TEditorServices manages: the shared scroll stepper, built on the first
 * reference and destroyed on the last release, and the services object itself, of which one may
 * exist at a time.
 */
#include <gtest/gtest.h>

#include "editor/control/EditorServices.h"

namespace qm {
namespace {

// Counts its live instances through a reference, so the counter must be declared before the
// services that own the thread.
struct CountedThread : TSmoothScrollThread {
  explicit CountedThread(int& alive) : alive_(alive) { ++alive_; }
  ~CountedThread() override { --alive_; }
  void SetManager(TSmoothScrollManager*) override {}
  void FinishCurrent() override {}
  void Forget(TSmoothScrollManager*) override {}
  TSmoothScrollManager* Manager() const override { return nullptr; }
  int& alive_;
};

TEST(EditorServices, TheSmoothScrollThreadLivesFromTheFirstReferenceToTheLastRelease) {
  int alive = 0;
  TEditorServices services([&] { return std::make_unique<CountedThread>(alive); });
  TSmoothScrollThread* first = services.AcquireSmoothScrollThread();
  EXPECT_EQ(services.AcquireSmoothScrollThread(), first);
  EXPECT_EQ(alive, 1);
  services.ReleaseSmoothScrollThread();
  EXPECT_EQ(alive, 1);
  services.ReleaseSmoothScrollThread();
  EXPECT_EQ(alive, 0);
  services.ReleaseSmoothScrollThread();  // unmatched: ignored
  EXPECT_EQ(services.SmoothScrollReferences(), 0);
  // After the count has reached 0, the factory runs again for a new thread.
  services.AcquireSmoothScrollThread();
  EXPECT_EQ(alive, 1);
}

TEST(EditorServices, OneInitialisationAtATime) {
  EXPECT_FALSE(TEditorServices::Initialized());
  EXPECT_THROW(TEditorServices::Current(), EEditorServicesError);
  {
    TEditorServices services;
    EXPECT_EQ(&TEditorServices::Current(), &services);
    EXPECT_THROW(TEditorServices second, EEditorServicesError);
  }
  // The refused second construction must not keep the services registered once the first object is
  // gone.
  EXPECT_FALSE(TEditorServices::Initialized());
}

}  // namespace
}  // namespace qm
