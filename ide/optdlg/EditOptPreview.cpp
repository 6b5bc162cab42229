// The preview's sample, its marks and its clicks.
#include "ide/optdlg/EditOptPreview.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/control/MOXView.h"
#include "editor/draw/MOXDrawParam.h"
#include "editor/draw/ProgBackDraw.h"
#include "editor/draw/ProgGaugeDraw.h"
#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/options/EditorOption.h"
#include "perl/highlight/PerlParserPackage.h"

namespace qm {

namespace {

// Every kind of token the colours apply to, and the lines the debugger marks.
constexpr const char16_t* kSample =
    u"=head\n"
    u"  構文強調表示\n"
    u"=cut\n"
    u"sub main {\n"
    u"\tmy $P = shift @_;\n"
    u"\t#コメント  全角スペース　\n"
    u"\t#選択領域\n"
    u"\t不正な文字\n"
    u"\t$P = -s;\n"
    u"\t$e = 12345.6789;\n"
    u"\t$r = \"一般の文字列\";\n"
    u"\t$l = /パターンマッチ文字列/;\n"
    u"\t$F = 0;    #警告＆エラー\n"
    u"\t$a = 0;    #実行中の行\n"
    u"\t@c = ();   #有効なブレークポイント\n"
    u"\t%t = %o;   #無効にされているブレークポイント\n"
    u"\t$r = $y;   #不正なブレークポイント\n"
    u"\tprint OUT <<EOF;\n"
    u"ヒアドキュメント本文\n"
    u"EOF\n"
    u"\tformat =\n"
    u"フォーマット本文\n"
    u".\n"
    u"}";

// Characters of a line of the sample, its break not counted.
int32_t SampleLineLength(int32_t line) {
  const std::u16string_view text(kSample);
  size_t start = 0;
  for (int32_t i = 0; i < line; ++i) {
    const size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) return 0;
    start = end + 1;
  }
  const size_t end = text.find(u'\n', start);
  return static_cast<int32_t>((end == std::u16string_view::npos ? text.size() : end) - start);
}

}  // namespace

TEditOptPreview::TEditOptPreview(QWidget* parent, const TEditorOption& options, const TColorOption& colors)
    : parser_(std::make_unique<TPerlParserPackage>()),
      backDraw_(std::make_unique<TProgBackDraw>()),
      numberDraw_(std::make_unique<TProgNumberDraw>()),
      gaugeDraw_(std::make_unique<TProgGaugeDraw>()),
      window_(new TMOXWindowEx(parent)) {
  window_->setObjectName("MOXWindowEx1");
  colors_.Assign(colors);
  numberDraw_->LinkBackDraw(backDraw_.get());

  // The preview's own layout; the options override what they cover.
  TMOXKernel& kernel = window_->Config().Kernel();
  kernel.SetTabLength(4);
  kernel.SetMaxLength(1000);
  kernel.SetShowNumber(true);
  window_->Config().SetGaugeStyle(TGaugeDrawStyle::gdsHalf);

  // Order decides who wins: settings made above yield to the options where both touch the same
  // one, while the wheel and scroll settings below hold whatever the options say.
  options.Apply(*window_, *numberDraw_);
  window_->SetOSWheel(true);
  kernel.Options.AutoScroll = false;
  kernel.Options.SyncScrollCursor = false;
  colors_.Apply(*window_, parser_.get(), *numberDraw_);
  window_->SetParserPackage(parser_.get());
  window_->SetBackDraw(backDraw_.get());
  window_->SetNumberDraw(numberDraw_.get());
  window_->SetGaugeDraw(gaugeDraw_.get());

  LoadSample();
  // The handlers carry a bare pointer to this object, which is why the destructor clears them
  // before the window goes.
  window_->OnBeginDraw = TMOXWinBeginDrawEvent::Of<&TEditOptPreview::BeginDraw>(this);
  window_->OnDraw = TMOXWinDrawEvent::Of<&TEditOptPreview::DrawRow>(this);
  window_->OnClickView = TMOXClickViewEvent::Of<&TEditOptPreview::ViewClicked>(this);
  // Clicks choose what to edit; they neither move the caret nor select.
  window_->SetEnabledView(false);
  window_->UpdateLayout();
}

// The parent widget must still exist here: were it destroyed first, it would delete its child
// window and leave window_ dangling.
TEditOptPreview::~TEditOptPreview() {
  // The window goes before the drawers and the parser it borrows.
  window_->OnBeginDraw = {};
  window_->OnDraw = {};
  window_->OnClickView = {};
  window_->SetParserPackage(nullptr);
  // The parser and drawers are unique_ptr members, released after this body ends, so the explicit
  // delete is what puts the window first.
  delete window_;
  window_ = nullptr;
}

// Fills the empty document, selects part of it and turns on write protection last, after the
// insert is done. The selection spans offsets 2, 3 and 4 of its line; its end, 5, is where the
// caret sits.
void TEditOptPreview::LoadSample() {
  TMOXView* view = window_->GetActiveView();
  if (!view) return;
  const std::u16string text(kSample);
  view->InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
  TMOXSelectionInfo selection;
  selection.Mode = TSelectionMode::Stream;
  selection.SelStart = {kPreviewSelectionLine, kPreviewSelectionStart};
  selection.SelEnd = {kPreviewSelectionLine, kPreviewSelectionEnd};
  selection.Caret = selection.SelEnd;
  view->SetSelection(selection);
  window_->Config().Kernel().Options.WriteProtect = true;
}

// Edits made through Colors() reach the window with this call. It repaints without measuring
// again, unlike Relayout.
void TEditOptPreview::ApplyColors() {
  colors_.Apply(*window_, parser_.get(), *numberDraw_);
  window_->InvalidatePanes();
}

void TEditOptPreview::Relayout() {
  window_->UpdateLayout();
  window_->InvalidatePanes();
}

int32_t TEditOptPreview::StyleAt(int32_t line, int32_t column) { return parser_->GetStyleAt(line, column); }

// Stores the first row of a paint pass; DrawRow counts on from it, because its own parameters are
// not asked for a row. Starting at 10, the third DrawRow handles row 12. This relies on one
// DrawRow per row, in ascending order.
void TEditOptPreview::BeginDraw(TObject*, TMOXView&, int32_t index, int32_t) { drawRow_ = index; }

void TEditOptPreview::DrawRow(TObject*, TMOXView&, const TMOXDrawParam& param) {
  const int32_t row = drawRow_++;
  const bool marked = row >= kPreviewFirstMarkedLine && row <= kPreviewLastMarkedLine;
  // The number drawer keeps its marks between rows, so they are set again for each row, before the
  // early return too. Row 13 gets the arrow, rows 14 to 16 the large dot, row 12 none of the
  // three, and the rows outside 12 to 16 the small dot.
  TProgNumberMarks marks = numberDraw_->Marks();
  marks.Arrow.Show = row == kPreviewExecutionLine;
  marks.LargeDot.Show = row > kPreviewExecutionLine && row <= kPreviewLastMarkedLine;
  marks.SmallDot.Show = !marked;
  numberDraw_->SetMarks(marks);
  if (!marked) return;
  TMOXDrawParam shown = param;
  // The marked rows take consecutive palettes: row 12 uses the first line colour style plus the
  // offset, row 16 the one four further on. param is const, hence the local copy.
  SetDrawParamPalette(shown, static_cast<uint8_t>(row - kPreviewFirstMarkedLine + kFirstLineColorStyle + kLinePaletteOffset));
}

// Turns a point into a hit area first and a text position second. A point in neither the text nor
// the number area, or in the text area below the last line, returns the default click with area
// None.
TPreviewClick TEditOptPreview::ClickAt(int32_t x, int32_t y) {
  TPreviewClick click;
  TMOXView* view = window_->GetActiveView();
  if (!view) return click;
  const int32_t area = view->HitTest(x, y);
  TPaneRect text;
  view->GetAreaRect(static_cast<int32_t>(TPaneArea::Text), text);
  const TMOXKernel& kernel = window_->Config().Kernel();
  const int32_t lineCount = window_->Config().Kernel().Document().LineCount();
  if (area == 2) {
    click.Area = TPreviewClick::TArea::Numbers;
    // The number column lies beside the text: the text's rows tell the line.
    TLinePosition pos;
    if (view->PointToPos(text.Left, y, false, pos) && pos.Index < lineCount) click.Line = pos.Index;
    return click;
  }
  if (area != 1) return click;
  TLinePosition pos;
  if (!view->PointToPos(x, y, false, pos) || pos.Index >= lineCount) return click;
  click.Area = TPreviewClick::TArea::Text;
  click.Line = pos.Index;
  click.Column = pos.Offset;
  click.LastLine = pos.Index == lineCount - 1;
  click.LineLength = SampleLineLength(pos.Index);
  // Past the end, Column is clamped to the line length and the surplus is counted in whole
  // character widths from the last character's right edge, or from the text's left edge on an
  // empty line. With endX 100, width 8 and x 125 the result is 25 / 8 = 3. The max with 1 prevents
  // division by zero.
  if (click.Column >= click.LineLength) {
    click.Column = click.LineLength;
    int32_t endX = text.Left;
    TPaneRect last;
    if (click.LineLength > 0 && view->PosToRect({pos.Index, click.LineLength - 1}, {pos.Index, click.LineLength}, last))
      endX = last.Right;
    const int32_t width = std::max(1, kernel.CharWidth());
    click.ColumnsPastEnd = std::max(0, (x - endX) / width);
  }
  TMOXSelectionInfo selection;
  view->GetSelection(selection);
  const bool afterStart = selection.SelStart.Index < pos.Index ||
                          (selection.SelStart.Index == pos.Index && selection.SelStart.Offset <= pos.Offset);
  const bool beforeEnd = pos.Index < selection.SelEnd.Index ||
                         (pos.Index == selection.SelEnd.Index && pos.Offset < selection.SelEnd.Offset);
  click.InSelection = selection.Mode != TSelectionMode::None && afterStart && beforeEnd;
  return click;
}

void TEditOptPreview::ViewClicked(TObject*, int32_t x, int32_t y) {
  if (OnClick) OnClick(ClickAt(x, y));
}

}  // namespace qm
