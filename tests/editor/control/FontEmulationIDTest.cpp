/*
 * Checks that pitch and round style together select the font emulation identifier, and that it is
 * empty when emulation is off.
 */
#include "editor/control/FontEmulationID.h"

#include <gtest/gtest.h>

#include <set>

namespace qm {
namespace {

using P = TFontEmuBasePitch;
using R = TFontEmuRoundStyle;

TEST(FontEmulationID, EachPitchAndRoundStyleHasItsOwnIdentifier) {
  const struct {
    P pitch;
    R round;
    const char* id;
  } rows[] = {
      {P::bpCell, R::rsSJIS, "FXC"},       {P::bpWidth, R::rsSJIS, "FXW"},       {P::bpZero, R::rsSJIS, "FXZ"},
      {P::bpCell, R::rsRoundWidth, "FXCR"}, {P::bpWidth, R::rsRoundWidth, "FXWR"}, {P::bpZero, R::rsRoundWidth, "FXZR"},
  };
  // The set drops duplicates, so six entries prove the six identifiers differ.
  std::set<std::string> seen;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(FontEmulationID(true, row.pitch, row.round), row.id);
    EXPECT_EQ(FontEmulationID(false, row.pitch, row.round), "");
    seen.insert(FontEmulationID(true, row.pitch, row.round));
  }
  // Windows differing only in round style must not share one width table.
  EXPECT_EQ(seen.size(), 6u);
}

// Values cast from outside the enums fall back to bpCell and rsSJIS, hence "FXC", so a bad stored
// setting still gives a usable identifier.
TEST(FontEmulationID, OutOfRangeStoredValuesCountAsTheFirst) {
  EXPECT_EQ(FontEmulationID(true, static_cast<P>(7), static_cast<R>(9)), "FXC");
}

}  // namespace
}  // namespace qm
