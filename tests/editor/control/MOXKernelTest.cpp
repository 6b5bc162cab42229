#include <gtest/gtest.h>

#include <functional>

#include "editor/control/MOXKernel.h"
#include "tests/editor/control/KernelTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::KernelFixture;
using test::KernelRecorder;

// The recorder keeps plain numbers, so these two overloads bring both kinds of code to the type
// its lists are compared in.
constexpr int32_t Code(TKernelInfo code) { return static_cast<int32_t>(code); }
constexpr int32_t Code(TViewCode code) { return static_cast<int32_t>(code); }

class Kernel : public ::testing::Test, public KernelFixture {};

TEST(KernelFont, UpdateFontAnnouncesEachChangedMetricInItsOrderThenTheFont) {
  TShareWorkMemory memory;
  TMOXKernel kernel(memory);
  auto font = std::make_shared<test::FixedKernelFont::Settings>();
  kernel.SetFont(std::make_unique<test::FixedKernelFont>(font));
  KernelRecorder recorder(kernel);

  kernel.UpdateFont();
  using I = TKernelInfo;
  EXPECT_EQ(recorder.InfoCodes(),
            (std::vector<int32_t>{Code(I::LineHeight), Code(I::CharWidth), Code(I::CellWidth), Code(I::WrapWidth),
                                  Code(I::ReturnWidth), Code(I::TabWidth), Code(I::MaxCharWidth),
                                  Code(I::LimitPosition), Code(I::WrapColumn), Code(I::Font)}));
  EXPECT_EQ(recorder.ViewCodes({Code(TViewCode::Reformatted), Code(TViewCode::FontChanged),
                                Code(TViewCode::LayoutChanged)}),
            (std::vector<int32_t>{521, 517, 515}));
  // The font code comes last and carries the font's handle, after the codes of the metrics have
  // gone out.
  EXPECT_EQ(recorder.infos.back().second, kernel.Font()->Handle());

  // Only the average width changes: the line height and the maximum width stay silent.
  recorder.Clear();
  font->Metrics.AverageWidth = 10;
  kernel.UpdateFont();
  // The values in pixels follow the new width: 80 columns by 10 give 800, and a tab of four cells
  // gives 40. The wrap column is counted in characters, stays at 80 and is therefore not
  // announced.
  EXPECT_EQ(recorder.InfoCodes(),
            (std::vector<int32_t>{Code(I::CharWidth), Code(I::CellWidth), Code(I::WrapWidth), Code(I::ReturnWidth),
                                  Code(I::TabWidth), Code(I::LimitPosition), Code(I::Font)}));
  EXPECT_EQ(kernel.WrapWidth(), 800);
  EXPECT_EQ(kernel.TabWidth(), 40);
  EXPECT_EQ(kernel.LimitPosition(), 800);
}

TEST(KernelFont, UnreadableMetricsCountAsOnePixel) {
  TShareWorkMemory memory;
  TMOXKernel kernel(memory);
  auto font = std::make_shared<test::FixedKernelFont::Settings>();
  // Zeros stand for a font that could not be measured; each metric must then come out as 1, so no
  // width or height in the kernel is zero.
  font->Metrics = {0, 0, 0};
  kernel.SetFont(std::make_unique<test::FixedKernelFont>(font));
  kernel.UpdateFont();
  EXPECT_EQ(kernel.LineHeight(), 1);
  EXPECT_EQ(kernel.CharWidth(), 1);
  EXPECT_EQ(kernel.MaxCharWidth(), 1);
}

TEST_F(Kernel, AnEmulationKeyAloneMeasuresAgainAndAnnouncesTheFont) {
  KernelRecorder recorder(*kernel);
  // The metrics come out the same as before, so no metric code is sent, but the font code is sent
  // all the same.
  kernel->SetEmulationKey("cells:2");
  EXPECT_EQ(font->Applied.back(), "cells:2");
  EXPECT_EQ(recorder.InfoCodes(), (std::vector<int32_t>{Code(TKernelInfo::Font)}));
}

TEST_F(Kernel, OnlyTheOutermostUpdateBracketReachesTheViews) {
  KernelRecorder recorder(*kernel);
  kernel->BeginUpdate();
  kernel->BeginUpdate();
  kernel->EndUpdate();
  kernel->EndUpdate();
  kernel->EndUpdate();  // unmatched: ignored
  EXPECT_EQ(recorder.ViewCodes(), (std::vector<int32_t>{519, 520}));
  EXPECT_EQ(kernel->UpdateNesting(), 0);
}

// Writes one insertion straight into the recorder and leaves the document's text alone. The 2 is
// the size of the text in bytes, one UTF-16 unit. The callers open an undo group first, so that
// the edit falls into a step.
void RecordEdit(TEditTextRecorder& recorder, int32_t offset) {
  recorder.BeginEdit({TEditKind::Insert, {0, offset}});
  recorder.WriteText(u"x", 2);
  recorder.EndEdit();
}

TEST_F(Kernel, EditsInsideNestedUndoGroupsAreOneStep) {
  kernel->BeginUndoGroup();
  RecordEdit(kernel->Recorder(), 0);
  kernel->BeginUndoGroup();
  RecordEdit(kernel->Recorder(), 1);
  kernel->EndUndoGroup();
  kernel->EndUndoGroup();
  ASSERT_TRUE(kernel->CanUndo());
  EXPECT_TRUE(kernel->GetModified());
  // One call takes back the whole outer group: both edits are in the step, and with it undone the
  // document counts as unmodified again.
  ASSERT_TRUE(kernel->Recorder().UndoStep());
  EXPECT_EQ(kernel->Recorder().EditCount(), 2);
  EXPECT_FALSE(kernel->CanUndo());
  EXPECT_FALSE(kernel->GetModified());
}

TEST_F(Kernel, SwitchingTheRecorderOffClearsTheHistoryAndOnAgainStartsEmpty) {
  kernel->BeginUndoGroup();
  RecordEdit(kernel->Recorder(), 0);
  kernel->EndUndoGroup();
  ASSERT_TRUE(kernel->CanUndo());
  // Switching off drops the step recorded above, and switching on again does not bring it back.
  kernel->SetUseRecorder(false);
  EXPECT_FALSE(kernel->CanUndo());
  kernel->SetUseRecorder(true);
  EXPECT_FALSE(kernel->CanUndo());
  EXPECT_FALSE(kernel->CanRedo());
}

TEST_F(Kernel, MaxSizeStaysWithinSixteenBitRowsAndSizesTheWorkBufferInBytes) {
  struct Row {
    int32_t set;
    int32_t expected;
  } rows[] = {{100, 100}, {0, 100}, {-5, 100}, {65533, 65533}, {65534, 65533}, {INT32_MAX, 65533}, {200, 200}};
  // The rows build on each other: 0 and -5 are ignored and leave the 100 set before them, while
  // values above the limit are cut to 65533. With the two extra places that makes 65535, the
  // largest unsigned 16-bit number, and a buffer of at least 65535 * 8 = 524280 bytes. The buffer
  // may move when it grows, so the kernel's pointer is compared with the memory's after each
  // change.
  for (const Row& row : rows) {
    kernel->SetMaxSize(row.set);
    EXPECT_EQ(kernel->GetMaxSize(), row.expected) << row.set;
    EXPECT_GE(memory.Size(), (static_cast<size_t>(row.expected) + 2) * 8) << row.set;
    EXPECT_EQ(kernel->WorkBuffer(), memory.Buffer());
    EXPECT_EQ(kernel->Document().Processor().GetLayout().MaxChars, row.expected);
    EXPECT_GE(kernel->LineAnalyzer().Capacity(), row.expected + 1);
  }
}

TEST_F(Kernel, AWrapOptionWidensTheAnnouncedWrapColumnByTwo) {
  KernelRecorder recorder(*kernel);
  kernel->SetHeaderWrap(true);
  ASSERT_FALSE(recorder.infos.empty());
  EXPECT_EQ(recorder.infos.front(), (std::pair<int32_t, intptr_t>{Code(TKernelInfo::WrapColumn), 82}));
  recorder.Clear();
  // Header and footer wrap share the same two extra columns, so the second option adds nothing to
  // 80 + 2. The column goes back to 80 only after both are off.
  kernel->SetFooterWrap(true);  // still 82: nothing announced
  EXPECT_TRUE(recorder.infos.empty());
  kernel->SetHeaderWrap(false);
  kernel->SetFooterWrap(false);
  EXPECT_EQ(kernel->WrapColumn(), 80);
}

TEST_F(Kernel, AChangedTabLengthWrapsRowsWithTheNewTabWidth) {
  kernel->SetMaxLength(10);  // 80 pixels
  SetText(u"\t\t\t");        // 96 pixels with tabs of four cells
  ASSERT_EQ(kernel->Document().LineCount(), 2);
  // The three tabs now take 3 * 16 = 48 pixels and fit into the 80 of one row. The existing text
  // has to be wrapped again for this, not just text set later.
  kernel->SetTabLength(2);
  EXPECT_EQ(kernel->TabWidth(), 16);
  EXPECT_EQ(kernel->Document().LineCount(), 1);
  EXPECT_EQ(Text(), u"\t\t\t");
}

TEST_F(Kernel, AnEditReachesTheViewsInOrderAndMovesTheMarkers) {
  SetText(u"a\nb\nc\nd");
  TMarker* marker = kernel->Markers().AddMarker(3);
  KernelRecorder recorder(*kernel);
  TDPUpdateLine seen;
  int32_t hookRow = -1;
  struct Hooks {
    TDPUpdateLine* seen;
    int32_t* row;
    void Update(TObject*, const TDPUpdateLine& change) { *seen = change; }
    void Begin(TObject*, int32_t index) { *row = index; }
  } hooks{&seen, &hookRow};
  kernel->UpdateHook = TMOXUpdateEvent::Of<&Hooks::Update>(&hooks);
  kernel->BeginUpdateHook = TMOXBeginUpdateEvent::Of<&Hooks::Begin>(&hooks);

  TLinePosition end;
  // A null read procedure with a count of 0 inserts nothing, so the call only removes the line end
  // between a and b. Four rows become three, and the marker on d goes from row 3 to row 2.
  kernel->Document().ReplaceText({0, 1}, {1, 0}, end, 0, TReadProc(nullptr), nullptr);  // joins rows 0 and 1

  EXPECT_EQ(recorder.ViewCodes(), (std::vector<int32_t>{256, 257, 1, 518, 3, 2}));
  EXPECT_EQ(recorder.views[2].second, 0);
  EXPECT_EQ(seen, (TDPUpdateLine{0, 2, 1, 2, 1}));
  EXPECT_EQ(hookRow, 0);
  EXPECT_EQ(marker->GetLine(), 2);
}

TEST_F(Kernel, ClearingTheDocumentDropsMarkersAndUndoHistory) {
  SetText(u"a\nb");
  kernel->Markers().AddMarker(1);
  kernel->BeginUndoGroup();
  RecordEdit(kernel->Recorder(), 0);
  kernel->EndUndoGroup();
  kernel->Document().Clear();
  EXPECT_EQ(kernel->Markers().GetCount(), 0);
  EXPECT_FALSE(kernel->CanUndo());
}

TEST_F(Kernel, ListenersRegisterThroughInformationCodesAndUnknownCodesGoUnanswered) {
  struct Counter {
    int calls = 0;
    void Listen(TKernelInfo, intptr_t) { ++calls; }
  } counter;
  TKernelListener listener = TKernelListener::Of<&Counter::Listen>(&counter);
  // The listener travels as an address inside the integer value. Removing it works once; the
  // second attempt finds no such listener and returns false.
  intptr_t value = reinterpret_cast<intptr_t>(&listener);
  EXPECT_TRUE(kernel->GetKernelInfo(TKernelInfo::AddListener, value));
  kernel->SetFullSelect(true);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_TRUE(kernel->GetKernelInfo(TKernelInfo::RemoveListener, value));
  EXPECT_FALSE(kernel->GetKernelInfo(TKernelInfo::RemoveListener, value));
  kernel->SetFullSelect(false);
  EXPECT_EQ(counter.calls, 1);

  intptr_t answer = 0;
  EXPECT_FALSE(kernel->GetKernelInfo(static_cast<TKernelInfo>(791), answer));
  // The pixel answers follow from the 8 pixel character: 4 * 8 = 32 for a tab and 80 * 8 = 640 for
  // the wrap width and the limit.
  struct {
    TKernelInfo code;
    intptr_t expected;
  } rows[] = {{TKernelInfo::CharWidth, 8}, {TKernelInfo::LineHeight, 16}, {TKernelInfo::TabWidth, 32},
              {TKernelInfo::WrapWidth, 640}, {TKernelInfo::WrapColumn, 80}, {TKernelInfo::FullSelect, 0},
              {TKernelInfo::MaxCharWidth, 16}, {TKernelInfo::LimitPosition, 640}};
  for (const auto& row : rows) {
    EXPECT_TRUE(kernel->GetKernelInfo(row.code, answer)) << Code(row.code);
    EXPECT_EQ(answer, row.expected) << Code(row.code);
  }
}

TEST_F(Kernel, SettingsCompareFirstAndThenTellWhomTheyConcern) {
  KernelRecorder recorder(*kernel);
  // Each change is made twice on the same kernel. The first call must send exactly the listed
  // codes, the second none, because the value is already set. A negative gauge height is refused
  // and sends nothing either time.
  struct Row {
    const char* name;
    std::function<void(TMOXKernel&)> change;
    std::vector<int32_t> views;
    std::vector<int32_t> infos;
  } rows[] = {
      {"TopMargin", [](TMOXKernel& k) { k.SetTopMargin(3); }, {515, 512}, {512}},
      {"BottomMargin", [](TMOXKernel& k) { k.SetBottomMargin(2); }, {515, 512}, {513}},
      {"Margin", [](TMOXKernel& k) { k.SetMargin(5); }, {515, 512}, {1543}},
      {"ShowGauge", [](TMOXKernel& k) { k.SetShowGauge(true); }, {515, 512}, {}},
      {"ShowCaretLine", [](TMOXKernel& k) { k.SetShowCaretLine(true); }, {512}, {}},
      {"FullSelect", [](TMOXKernel& k) { k.SetFullSelect(true); }, {512}, {782}},
      {"FreeCursor", [](TMOXKernel& k) { k.SetFreeCursor(true); }, {514}, {}},
      {"LimitSize", [](TMOXKernel& k) { k.SetLimitSize(72); }, {512}, {521}},
      {"GaugeHeight", [](TMOXKernel& k) { k.SetGaugeHeight(20); }, {515, 512}, {}},
      {"GaugeHeight negative", [](TMOXKernel& k) { k.SetGaugeHeight(-1); }, {}, {}},
  };
  for (const Row& row : rows) {
    recorder.Clear();
    row.change(*kernel);
    EXPECT_EQ(recorder.ViewCodes(), row.views) << row.name;
    EXPECT_EQ(recorder.InfoCodes(), row.infos) << row.name;
    recorder.Clear();
    row.change(*kernel);
    EXPECT_TRUE(recorder.views.empty() && recorder.infos.empty()) << row.name << " twice";
  }
  // The changes of the table add up on one kernel, so the line height of 16 now has the top margin
  // 3 and the bottom margin 2 around it.
  EXPECT_EQ(kernel->RowHeight(), 16 + 3 + 2);
  EXPECT_EQ(kernel->RowBitmapHeight(), 21);
  EXPECT_EQ(kernel->TextLeft(), 5);
}

TEST_F(Kernel, TheRowBitmapIsAsWideAsTheWidestView) {
  struct Pane {
    int32_t width;
    // The query carries the address of a number in its value. A view only ever raises that number
    // to its own width, so the widest view wins in whatever order they are asked.
    void View(TViewCode code, intptr_t value) {
      if (code != TViewCode::QueryTextWidth) return;
      int32_t& widest = *reinterpret_cast<int32_t*>(value);
      widest = std::max(widest, width);
    }
  } a{300}, b{500};
  kernel->AddView(TViewHandler::Of<&Pane::View>(&a));
  kernel->AddView(TViewHandler::Of<&Pane::View>(&b));
  kernel->UpdateBitmapWidth();
  EXPECT_EQ(kernel->RowBitmapWidth(), 500);
  EXPECT_TRUE(kernel->RemoveView(TViewHandler::Of<&Pane::View>(&b)));
  EXPECT_FALSE(kernel->RemoveView(TViewHandler::Of<&Pane::View>(&b)));
  kernel->UpdateBitmapWidth();
  EXPECT_EQ(kernel->RowBitmapWidth(), 300);
  // The panes are locals and end before the fixture's kernel does, so the last handler is taken
  // off while its pane still exists.
  kernel->RemoveView(TViewHandler::Of<&Pane::View>(&a));
}

TEST_F(Kernel, ALoadIsBracketedAndNoReformatRunsInsideIt) {
  const auto file = test::TestFolder() / "kernel-load.txt";
  test::WriteWholeFile(file, "one\ntwo\n");
  struct Watcher {
    TMOXKernel* kernel;
    bool loadingSeen = false;
    int32_t reformats = 0;
    void View(TViewCode code, intptr_t) {
      // Counted ahead of the early return, so reformats at other moments are seen too. The request
      // made at the start of the load must be dropped: the count is still 0 after the load, and
      // only the later call outside it raises it to 1.
      if (code == TViewCode::Reformatted) ++reformats;
      if (code != TViewCode::DocLoadStart) return;
      loadingSeen = kernel->Loading();
      kernel->Reformat();
    }
  } watcher{kernel.get()};
  kernel->AddView(TViewHandler::Of<&Watcher::View>(&watcher));
  ASSERT_TRUE(kernel->Document().LoadFromFile(file, TCharCode::ccUTF8, TCharCode::ccUTF8));
  EXPECT_TRUE(watcher.loadingSeen);
  EXPECT_EQ(watcher.reformats, 0);
  EXPECT_FALSE(kernel->Loading());
  kernel->Reformat();
  EXPECT_EQ(watcher.reformats, 1);
  kernel->RemoveView(TViewHandler::Of<&Watcher::View>(&watcher));
}

TEST(KernelWithoutFont, FontSettingsWaitForTheFontAndThenTakeEffect) {
  TShareWorkMemory memory;
  TMOXKernel kernel(memory);
  kernel.SetMaxLength(40);
  kernel.SetLimitSize(60);
  // Without a font there is no character width, so the wrap width stays 0. The lengths are kept in
  // characters, and with the font they become 40 * 8 = 320 and 60 * 8 = 480.
  EXPECT_EQ(kernel.WrapWidth(), 0);
  auto font = std::make_shared<test::FixedKernelFont::Settings>();
  kernel.SetFont(std::make_unique<test::FixedKernelFont>(font));
  kernel.UpdateFont();
  EXPECT_EQ(kernel.WrapWidth(), 320);
  EXPECT_EQ(kernel.LimitPosition(), 480);
  EXPECT_EQ(kernel.WrapColumn(), 40);
  EXPECT_EQ(kernel.NumberDigits(), TMOXKernel::kMinNumberDigits);
}

}  // namespace
}  // namespace qm
