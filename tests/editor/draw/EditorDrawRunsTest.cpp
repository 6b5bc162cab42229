/*
 * Pins the order in which the row walk paints backgrounds, text, marks and guide lines. A drawer
 * whose paint steps only append words to a string takes rows from a table, and the string is
 * compared with the expected one. Text goes through the standard analyzer, the selection is or-ed
 * into its words, and one DrawRow call then makes the whole log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/draw/DrawAnalyzer.h"
#include "editor/draw/EditorDrawStd.h"
#include "tests/editor/draw/FakeDrawSource.h"

namespace qm {
namespace {

// Writes down the row walk's steps instead of painting.
class StepLog : public TEditorDrawStd {
public:
  // Steps are separated by single spaces. A span is written start+count, so "back*1+2" is the
  // background of a selected run of two characters from index 1.
  std::string steps;

protected:
  void Add(const std::string& step) { steps += (steps.empty() ? "" : " ") + step; }
  static std::string Span(int32_t start, int32_t count) { return std::to_string(start) + "+" + std::to_string(count); }
  void DrawRunBack(TMOXDrawParam&, int32_t start, bool selected, int32_t count) override {
    Add((selected ? "back*" : "back") + Span(start, count));
  }
  void DrawText(TMOXDrawParam&, int32_t start, uint32_t, int32_t count) override { Add("text" + Span(start, count)); }
  void DrawEOF(TMOXDrawParam&, int32_t start, uint32_t) override { Add("eof" + std::to_string(start)); }
  void DrawBreakLine(TMOXDrawParam&) override { Add("BREAK"); }
  void DrawLimitLine(TMOXDrawParam&) override { Add("LIMIT"); }
  void DrawReturn(TMOXDrawParam&, int32_t start, uint32_t) override { Add("return" + std::to_string(start)); }
  void DrawSpace(TMOXDrawParam&, int32_t start, uint32_t, int32_t count) override { Add("space" + Span(start, count)); }
  void DrawTab(TMOXDrawParam&, int32_t start, uint32_t, int32_t count) override { Add("tab" + Span(start, count)); }
  void DrawWideSpace(TMOXDrawParam&, int32_t start, uint32_t, int32_t count) override {
    Add("wide" + Span(start, count));
  }
  void InvertTail(TMOXDrawParam&) override { Add("INVERT"); }
  void FillTail(TMOXDrawParam&) override { Add("FILL"); }
};

struct WalkCase {
  const char* name;
  std::u16string text;
  TLineEndKind end;
  // Counted in characters; the test turns them into both attribute bits and a pixel range.
  int selectFirst, selectCount;
  bool invert;
  const char* steps;
};

TEST(EditorDrawRowWalk, RunsOfEqualWordsArePaintedInOrderWithTheGuideLinesBeforeTheirText) {
  // Cells of 10 pixels: the limit line lies at 25, the wrap at 45.
  const WalkCase cases[] = {
      {"one attribute is one run", u"abc", kEndContinued, 0, 0, false, "BREAK back0+3 LIMIT BREAK text0+3"},
      {"kinds split runs", u"ab \tcd", kEndLF, 0, 0, false,
       "BREAK back0+2 text0+2 back2+1 space2+1 back3+1 LIMIT tab3+1 back4+2 text4+2 BREAK return6"},
      {"lines drawn once", u"abc de\u3000", kEndOfDocument, 0, 0, false,
       "BREAK back0+3 text0+3 back3+1 LIMIT space3+1 back4+2 text4+2 back6+1 BREAK wide6+1 eof7"},
      {"selection splits and fills first", u"abcd", kEndContinued, 1, 2, false,
       "FILL BREAK back0+1 text0+1 back*1+2 text1+2 back3+1 LIMIT BREAK text3+1"},
      {"inverted selection splits nothing", u"abcd", kEndCRLF, 1, 2, true,
       "back0+4 text0+4 LIMIT BREAK return4 INVERT"},
      {"empty row", u"", kEndContinued, 0, 0, false, "BREAK LIMIT BREAK"},
      {"empty inverted row", u"", kEndContinued, 0, 0, true, ""},
  };
  test::FakeDrawSource source;
  source.Set(TKernelInfo::LimitPosition, 25);
  source.Set(TKernelInfo::WrapWidth, 45);
  QImage image(100, 20, QImage::Format_RGB32);
  TCanvas canvas(image);
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawer for each case starts with an empty log. InvertSelect is set silently, so it
    // must be in the table before this drawer is connected.
    StepLog drawer;
    source.Set(TKernelInfo::InvertSelect, c.invert);
    drawer.SetCanvas(&canvas);
    drawer.SetInfoSource(source.Hook());
    TDrawAnalyzerStd analyzer;
    analyzer.Analyze(c.text.data(), static_cast<int32_t>(c.text.size()), c.end);
    std::vector<int32_t> offsets;
    // Count() includes the line end's word, and one closing edge follows the last cell.
    for (int32_t i = 0; i <= analyzer.Count(); ++i) offsets.push_back(i * 10);
    for (int i = c.selectFirst; i < c.selectFirst + c.selectCount; ++i) analyzer.Attributes()[i] |= kDrawSelected;
    // Padding gives the line end's word a character of its own, so text is never shorter than
    // Count.
    const std::u16string text = c.text + u"  ";
    TMOXDrawParam param;
    param.Count = analyzer.Count();
    param.Text = text.data();
    // Points into the analyzer's own buffer, which must stay unchanged until DrawRow returns.
    param.Attributes = analyzer.Attributes();
    param.Offsets = offsets.data();
    param.TextRight = 100;
    param.RowHeight = 20;
    // Characters 1 and 2 of a case become the stretch from 10 to 30.
    param.SelectLeft = c.selectFirst * 10;
    param.SelectRight = (c.selectFirst + c.selectCount) * 10;
    drawer.DrawRow(param);
    EXPECT_EQ(drawer.steps, c.steps);
  }
}

}  // namespace
}  // namespace qm
