// The editor option dialog's preview: an editor window on a fixed Perl sample, with the
// drawers, the Perl highlighting and a private copy of the colours, so that every change of
// the pages shows before anything is stored. It marks the debugger's lines of the sample and
// tells where a click into it landed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ide/options/ColorOption.h"

class QWidget;

namespace qm {

class TEditorOption;
class TMOXView;
class TMOXWindowEx;
class TPerlParserPackage;
class TProgBackDraw;
class TProgGaugeDraw;
class TProgNumberDraw;
struct TMOXDrawParam;

// The sample's lines that show the line colours, the first being the warning and error line.
inline constexpr int32_t kPreviewFirstMarkedLine = 12;
inline constexpr int32_t kPreviewLastMarkedLine = 16;
inline constexpr int32_t kPreviewExecutionLine = 13;
// The sample's selection: columns 2 to 5 of line 6.
inline constexpr int32_t kPreviewSelectionLine = 6;
inline constexpr int32_t kPreviewSelectionStart = 2;
inline constexpr int32_t kPreviewSelectionEnd = 5;

// Where a click into the preview landed. Lines and columns count from 0.
struct TPreviewClick {
  enum class TArea : uint8_t { None, Text, Numbers };
  TArea Area = TArea::None;
  // -1 in the number area below the last line.
  int32_t Line = -1;
  int32_t Column = 0;
  // Columns the click lies past the line's end (0 on the text or at its end).
  int32_t ColumnsPastEnd = 0;
  int32_t LineLength = 0;
  bool InSelection = false;
  bool LastLine = false;
};

class TEditOptPreview {
public:
  // The window is made as a child of parent; the options and colours are applied to it.
  TEditOptPreview(QWidget* parent, const TEditorOption& options, const TColorOption& colors);
  ~TEditOptPreview();
  TEditOptPreview(const TEditOptPreview&) = delete;
  TEditOptPreview& operator=(const TEditOptPreview&) = delete;

  TMOXWindowEx& Window() { return *window_; }
  TProgNumberDraw& NumberDraw() { return *numberDraw_; }
  TPerlParserPackage& Parser() { return *parser_; }
  // The colours the pages edit; the global ones take them on confirmation.
  TColorOption& Colors() { return colors_; }
  // Shows the colour copy again.
  void ApplyColors();
  // Lets the window measure and paint anew after a change of its configuration.
  void Relayout();

  // The style the parser gives the text at a position, or -1.
  int32_t StyleAt(int32_t line, int32_t column);
  // Classifies a point of the active pane, in its coordinates.
  TPreviewClick ClickAt(int32_t x, int32_t y);
  // The window's clicks, already classified.
  std::function<void(const TPreviewClick&)> OnClick;

private:
  void LoadSample();
  void BeginDraw(TObject* sender, TMOXView& view, int32_t index, int32_t count);
  void DrawRow(TObject* sender, TMOXView& view, const TMOXDrawParam& param);
  void ViewClicked(TObject* sender, int32_t x, int32_t y);

  TColorOption colors_;
  std::unique_ptr<TPerlParserPackage> parser_;
  std::unique_ptr<TProgBackDraw> backDraw_;
  std::unique_ptr<TProgNumberDraw> numberDraw_;
  std::unique_ptr<TProgGaugeDraw> gaugeDraw_;
  TMOXWindowEx* window_ = nullptr;
  int32_t drawRow_ = 0;
};

}  // namespace qm
