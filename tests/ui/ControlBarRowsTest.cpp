// The control bar's rows: where bands land, how rows overflow, tall controls and removals.
#include "ui/ControlBarRows.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

// A band given by its frame (left, top, width) with a control 22 high inside the default
// insets, so that a frame is one 26-pixel row.
struct ControlBarRowsBand {
  std::string name;
  int left = 0;
  int top = 0;
  int width = 0;
  int minWidth = 0;
  int height = 22;
};

class ControlBarRowsFixture {
public:
  explicit ControlBarRowsFixture(const std::vector<ControlBarRowsBand>& bands) {
    for (const ControlBarRowsBand& band : bands) Add(band);
  }
  void Add(const ControlBarRowsBand& band) {
    names_.push_back(band.name);
    controls_.push_back({Key(band.name), {band.left + 11, band.top + 2, band.width - 13, band.height}, true,
                         band.minWidth, });
  }
  const void* Key(const std::string& name) {
    for (size_t i = 0; i < keys_.size(); ++i)
      if (names_[i] == name) return &keys_[i];
    return &keys_.at(names_.size());
  }
  TBandControl& Control(const std::string& name) {
    for (TBandControl& control : controls_)
      if (control.control == Key(name)) return control;
    throw std::out_of_range(name);
  }
  // One layout; the controls take their new bounds as the bar would give them.
  std::vector<TBandPlacement> Layout(int clientWidth, const void* moving = nullptr) {
    std::vector<TBandPlacement> placed = rows.Layout(controls_, clientWidth, moving);
    for (const TBandPlacement& placement : placed)
      for (TBandControl& control : controls_)
        if (control.control == placement.control) control.bounds = placement.bounds;
    rows.CheckInvariants();
    return placed;
  }
  void RemoveControl(const std::string& name) {
    const void* key = Key(name);
    std::erase_if(controls_, [&](const TBandControl& control) { return control.control == key; });
  }
  std::string Text() {
    return rows.Describe([this](const void* key) {
      for (size_t i = 0; i < names_.size(); ++i)
        if (&keys_[i] == key) return names_[i];
      return std::string("?");
    });
  }

  TControlBarRows rows;

private:
  std::vector<std::string> names_;
  std::vector<TBandControl> controls_;
  std::array<int, 64> keys_{};
};

struct ControlBarRowsCase {
  const char* name;
  int clientWidth;
  std::vector<ControlBarRowsBand> bands;
  const char* rows;
};

TEST(ControlBarRowsTest, BandsTakeTheirRowsAndARowThatOverflowsClosesGapsThenShrinksThenWraps) {
  const std::vector<ControlBarRowsCase> cases = {
      {"a gap between bands is kept", 300, {{"A", 0, 0, 100}, {"B", 150, 0, 100}}, "A@0,0+100 B@150,0+100"},
      {"an overlap pushes the later band right", 300, {{"A", 0, 0, 100}, {"B", 50, 0, 100}}, "A@0,0+100 B@100,0+100"},
      {"a band below the rows starts a new last row", 300, {{"A", 0, 0, 100}, {"B", 30, 40, 100}},
       "A@0,0+100\nB@30,26+100"},
      {"a band in the upper half of a row joins it", 300, {{"A", 0, 0, 100}, {"B", 120, 12, 100}},
       "A@0,0+100 B@120,0+100"},
      {"overflow first closes the gaps from the right", 250, {{"A", 0, 0, 100}, {"B", 200, 0, 100}},
       "A@0,0+100 B@150,0+100"},
      {"with no gap left the bands shrink", 180, {{"A", 0, 0, 100, 20}, {"B", 100, 0, 100, 20}},
       "A@0,0+100 B@100,0+80"},
      {"bands shrink no further than their controls allow, then the last wraps", 150,
       {{"A", 0, 0, 100, 80}, {"B", 100, 0, 100, 80}}, "A@0,0+100\nB@0,26+100"},
      {"each wrap makes a row of its own", 120,
       {{"A", 0, 0, 100, 80}, {"B", 100, 0, 100, 80}, {"C", 200, 0, 100, 80}}, "A@0,0+100\nB@0,26+100\nC@0,52+100"},
      {"one band alone never wraps", 50, {{"A", 0, 0, 100, 80}}, "A@0,0+93"},
  };
  for (const ControlBarRowsCase& row : cases) {
    SCOPED_TRACE(row.name);
    ControlBarRowsFixture bar(row.bands);
    bar.Layout(row.clientWidth);
    EXPECT_EQ(bar.Text(), row.rows);
    // A second pass over the laid-out controls moves nothing.
    EXPECT_TRUE(bar.Layout(row.clientWidth).empty());
    EXPECT_EQ(bar.Text(), row.rows);
  }
}

struct ControlBarRowsMove {
  const char* name;
  ControlBarRowsBand moved;
  const char* rows;
};

TEST(ControlBarRowsTest, AMovedBandLandsByItsProbeLineAndLeftEdge) {
  const std::vector<ControlBarRowsMove> cases = {
      {"above the first row: a new first row", {"C", 40, -20, 60}, "C@40,0+60\nA@0,26+100 B@100,26+100"},
      // The band put before D overlaps it and moves left into the gap before it.
      {"same left edge as a band: before it", {"C", 100, 26, 60}, "A@0,0+100 B@100,0+100\nC@40,26+60 D@100,26+100"},
      {"left of a row's first band: it starts the row", {"C", 0, 30, 60}, "A@0,0+100 B@100,0+100\nC@0,26+60 D@100,26+100"},
      {"into a gap", {"C", 210, 2, 60}, "A@0,0+100 B@100,0+100 C@210,0+60\nD@100,26+100"},
      {"below every row: a new last row", {"C", 5, 60, 60}, "A@0,0+100 B@100,0+100\nD@100,26+100\nC@5,52+60"},
  };
  for (const ControlBarRowsMove& row : cases) {
    SCOPED_TRACE(row.name);
    const bool withD = std::string(row.name) != "above the first row: a new first row";
    std::vector<ControlBarRowsBand> bands = {{"A", 0, 0, 100}, {"B", 100, 0, 100}};
    if (withD) bands.push_back({"D", 100, 26, 100});
    ControlBarRowsFixture bar(bands);
    bar.Layout(400);
    bar.Add(row.moved);
    bar.Layout(400, bar.Key(row.moved.name));
    EXPECT_EQ(bar.Text(), row.rows);
  }
}

// Taken out to be put in again, a band alone on its row leaves room between the rows above and
// below it: put back there, it forms its row again rather than joining the row below.
TEST(ControlBarRowsTest, ABandAloneOnItsRowKeepsItUnlessItsProbeLineEntersAnotherRow) {
  const std::vector<ControlBarRowsMove> cases = {
      {"widened in place", {"C", 0, 26, 200}, "A@0,0+100 B@100,0+100\nC@0,26+200\nD@100,52+100"},
      {"moved right within its row", {"C", 150, 26, 60}, "A@0,0+100 B@100,0+100\nC@150,26+60\nD@100,52+100"},
      {"moved down less than half a row", {"C", 0, 36, 60}, "A@0,0+100 B@100,0+100\nC@0,26+60\nD@100,52+100"},
      {"moved down into the row below", {"C", 0, 42, 60}, "A@0,0+100 B@100,0+100\nC@0,26+60 D@100,26+100"},
  };
  for (const ControlBarRowsMove& row : cases) {
    SCOPED_TRACE(row.name);
    ControlBarRowsFixture bar({{"A", 0, 0, 100}, {"B", 100, 0, 100}, {"C", 0, 26, 60}, {"D", 100, 52, 100}});
    bar.Layout(400);
    ASSERT_EQ(bar.Text(), "A@0,0+100 B@100,0+100\nC@0,26+60\nD@100,52+100");
    TBandControl& moved = bar.Control(row.moved.name);
    moved.bounds = {row.moved.left + 11, row.moved.top + 2, row.moved.width - 13, row.moved.height};
    bar.Layout(400, bar.Key(row.moved.name));
    EXPECT_EQ(bar.Text(), row.rows);
  }
}

// Hidden bands take no room, so the rows of a bar whose bands are still hidden lie where they
// were put: a band shown and put in above such a row forms a row of its own there.
TEST(ControlBarRowsTest, ABandPutAboveARowOfHiddenBandsFormsItsOwnRow) {
  ControlBarRowsFixture bar({{"A", 0, 0, 100}, {"C", 0, 52, 100}, {"D", 100, 52, 100}});
  bar.Control("C").visible = false;
  bar.Control("D").visible = false;
  bar.Layout(400);
  bar.Add({"B", 0, 26, 100});
  bar.Layout(400, bar.Key("B"));
  bar.Control("C").visible = true;
  bar.Control("D").visible = true;
  bar.Layout(400);
  EXPECT_EQ(bar.Text(), "A@0,0+100\nB@0,26+100\nC@0,52+100 D@100,52+100");
}

TEST(ControlBarRowsTest, ABandDraggedPastItsNeighbourSwapsPlacesAndDraggedBackPushesIt) {
  ControlBarRowsFixture bar({{"A", 0, 0, 100}, {"B", 100, 0, 100}});
  bar.Layout(400);
  // The drag puts A's frame at x 150, right of B's left edge: B gives way to the left.
  bar.Control("A").bounds.left = 150 + 11;
  bar.Layout(400, bar.Key("A"));
  EXPECT_EQ(bar.Text(), "B@50,0+100 A@150,0+100");
  bar.Control("A").bounds.left = 0 + 11;
  bar.Layout(400, bar.Key("A"));
  EXPECT_EQ(bar.Text(), "A@0,0+100 B@100,0+100");
}

TEST(ControlBarRowsTest, WithRowSnapATallControlSpansWholeRowsWithASubBandForEachFurtherRow) {
  ControlBarRowsFixture bar({{"A", 0, 0, 100, 0, 48}, {"B", 100, 0, 100}});
  bar.Layout(400);
  EXPECT_EQ(bar.Text(), "A@0,0+100 B@100,0+100\nA'@0,26+100");
  EXPECT_EQ(bar.Control("A").bounds.height, 48);
  EXPECT_EQ(bar.rows.ExtentAcross(std::vector<TBandControl>{bar.Control("A"), bar.Control("B")}), 52);

  // A control a little taller than a row is cut to one row when it arrives, but a move keeps
  // its height with a further row.
  ControlBarRowsFixture arriving({{"C", 0, 0, 100, 0, 30}});
  arriving.Layout(400);
  EXPECT_EQ(arriving.Control("C").bounds.height, 22);
  ControlBarRowsFixture moved({{"C", 0, 0, 100, 0, 30}});
  moved.Layout(400, moved.Key("C"));
  EXPECT_EQ(moved.Control("C").bounds.height, 48);

  // Without RowSnap a band is as high as its frame.
  ControlBarRowsFixture free({{"C", 0, 0, 100, 0, 30}, {"D", 0, 40, 100}});
  free.rows.SetRowSnap(false);
  free.Layout(400);
  EXPECT_EQ(free.Text(), "C@0,0+100\nD@0,34+100");
  EXPECT_EQ(free.Control("C").bounds.height, 30);
}

TEST(ControlBarRowsTest, RemovingTheFirstBandOfARowPassesTheRowStartOn) {
  ControlBarRowsFixture bar({{"A", 0, 0, 100}, {"C", 0, 26, 100}, {"D", 120, 26, 100}, {"E", 0, 52, 100}});
  bar.Layout(400);
  ASSERT_EQ(bar.Text(), "A@0,0+100\nC@0,26+100 D@120,26+100\nE@0,52+100");
  bar.rows.Remove(bar.Key("C"));
  bar.RemoveControl("C");
  EXPECT_TRUE(bar.rows.FindBand(bar.Key("D"))->startsRow);
  bar.Layout(400);
  EXPECT_EQ(bar.Text(), "A@0,0+100\nD@120,26+100\nE@0,52+100");
  // A control that leaves without notice loses its band at the next layout all the same.
  bar.RemoveControl("A");
  bar.Layout(400);
  EXPECT_EQ(bar.Text(), "D@120,0+100\nE@0,26+100");
}

TEST(ControlBarRowsTest, ARowSizeBelowOneBecomesOne) {
  ControlBarRowsFixture bar({{"A", 0, 0, 100}, {"B", 0, 30, 100}});
  bar.rows.SetRowSize(0);
  EXPECT_EQ(bar.rows.RowSize(), 1);
  bar.rows.SetRowSize(-5);
  EXPECT_EQ(bar.rows.RowSize(), 1);
  bar.Layout(400);
  EXPECT_EQ(bar.Control("A").bounds.height, 22);
}

TEST(ControlBarRowsTest, BandInfoAndBandMoveShapeTheFrames) {
  ControlBarRowsFixture bar({{"A", 0, 0, 100}, {"B", 100, 0, 100}});
  bar.rows.OnBandInfo = [](const void*, TBandInsets& insets, int& rowCount) {
    insets = {4, 2, 4, 2};
    rowCount = 0;
  };
  bar.rows.OnBandMove = [&](const void* control, TBandBounds& frame) {
    if (control == bar.Key("B")) frame.left += 20;
  };
  bar.Layout(400);
  EXPECT_EQ(bar.rows.FindBand(bar.Key("A"))->rowCount, 1);
  // The frames are the controls grown by the new insets, B's proposed 20 pixels further right.
  EXPECT_EQ(bar.Control("A").bounds.left, 11);
  EXPECT_EQ(bar.Control("B").bounds.left, 111 + 20);
}

TEST(ControlBarRowsTest, RandomLayoutsKeepTheRowsSound) {
  std::mt19937 random(30);
  for (int round = 0; round < 200; ++round) {
    ControlBarRowsFixture bar({});
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i)
      bar.Add({std::string(1, static_cast<char>('A' + i)), static_cast<int>(random() % 500) - 50,
               static_cast<int>(random() % 120) - 30, 13 + static_cast<int>(random() % 200),
               static_cast<int>(random() % 100), 1 + static_cast<int>(random() % 60)});
    bar.rows.SetRowSize(static_cast<int>(random() % 40));
    const int width = static_cast<int>(random() % 600);
    bar.Layout(width);
    for (int step = 0; step < 5; ++step) {
      const std::string name(1, static_cast<char>('A' + random() % static_cast<unsigned>(count)));
      bar.Control(name).bounds.left = static_cast<int>(random() % 600) - 100;
      bar.Control(name).bounds.top = static_cast<int>(random() % 150) - 50;
      bar.Layout(width, bar.Key(name));
    }
  }
}

}  // namespace
}  // namespace qm
