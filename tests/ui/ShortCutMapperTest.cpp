// Pushing a shortcut map onto actions and callback targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/ShortCutTargetDoubles.h"
#include "ui/ShortCutMapper.h"

namespace qm {
namespace {

// Records every callback as "target/code/shortcut".
struct TCallbackLog {
  // A null target is a legal registration and is logged as "nil", so the log also shows which kind
  // of target was called.
  void ShortCutGiven(TObject* target, int32_t code, TShortCut shortCut) {
    char line[64];
    std::snprintf(line, sizeof line, "%s/%d/%X ", target ? "object" : "nil", code, shortCut);
    text += line;
  }
  std::string text;
};

TEST(ShortCutMapper, ApplyGivesEachTargetTheShortCutsOfItsCodeWithoutClearingFirst) {
  TShortCutMapper mapper;
  TCallbackLog log;
  mapper.OnShortCut = TShortCutMapEvent::Of<&TCallbackLog::ShortCutGiven>(&log);
  test::TRecordingAction find, findNext, unmapped;
  TObject object;
  mapper.AddAction(&find, 32968);
  mapper.AddAction(&findNext, 32970);
  mapper.AddAction(&unmapped, 33669);
  mapper.AddTarget(&object, 32970);
  // With no object, the code alone identifies this target to the callback.
  mapper.AddTarget(nullptr, 1);

  TShortCutData data;
  data.AddShortCut(32968, 0x4046);
  data.AddShortCut(32970, 0x72);
  // An action holds one shortcut, so this one overwrites 0x72, while the callback target on the
  // same code is told of both in map order.
  data.AddShortCut(32970, 0x2072);
  data.AddShortCut(1, 0x26);
  mapper.Apply(data);
  EXPECT_EQ(find.ShortCut(), 0x4046);
  EXPECT_EQ(findNext.ShortCut(), 0x2072) << "the last shortcut of a code stays";
  // 0xFFFF is what the recording action sets on construction, so finding it still there proves
  // that Apply never touched the action.
  EXPECT_EQ(unmapped.ShortCut(), 0xFFFF) << "Apply does not clear";
  EXPECT_EQ(log.text, "object/32970/72 object/32970/2072 nil/1/26 ");

  log.text.clear();
  // Clearing hands shortcut 0 to the targets whether or not the map had named them, so the
  // unmapped action loses its 0xFFFF and each callback target gets one call.
  mapper.ClearShortCuts();
  EXPECT_EQ(find.ShortCut(), 0);
  EXPECT_EQ(unmapped.ShortCut(), 0);
  EXPECT_EQ(log.text, "object/32970/0 nil/1/0 ");
}

TEST(ShortCutMapper, ADestroyedActionLeavesTheMapper) {
  TShortCutMapper mapper;
  test::TRecordingAction kept;
  auto gone = std::make_unique<test::TRecordingAction>();
  mapper.AddAction(gone.get(), 5);
  mapper.AddAction(&kept, 5);
  // The action dies while still registered. If the mapper kept its pointer, the Apply below would
  // write to a destroyed object.
  gone.reset();
  EXPECT_EQ(mapper.TargetCount(), 1);
  TShortCutData data;
  data.AddShortCut(5, 0x41);
  mapper.Apply(data);
  EXPECT_EQ(kept.ShortCut(), 0x41);
}

TEST(ShortCutMapper, AMapperDestroyedFirstIsForgottenByItsActions) {
  // Declared outside the inner block so that it outlives the mapper. Its destructor runs after
  // SUCCEED, at the end of the test, and that is the step being tested.
  test::TRecordingAction action;
  {
    TShortCutMapper mapper;
    mapper.AddAction(&action, 5);
  }
  SUCCEED() << "destroying the action afterwards touches no mapper";
}

}  // namespace
}  // namespace qm
