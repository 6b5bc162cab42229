// The two number spaces of an editor kernel: view codes, which it broadcasts to the panes'
// controllers, and information codes, by which drawers and the configuration ask for values
// and hear of their changes.
#pragma once

#include <cstdint>

#include "platform/rtl/Method.h"

namespace qm {

// Stored nowhere, but shared with the controllers and drawers: never renumber them.
enum class TViewCode : int32_t {
  // 0-6: the document notification of the same number (TDocumentNotify), forwarded.
  DocClearStart = 0,
  DocReplaceStart = 1,
  DocReplaceEnd = 2,
  DocLinesChanged = 3,
  DocLoadStart = 4,
  DocLoadEnd = 5,
  DocLinesAnalyzed = 6,
  // Before DocReplaceStart, each with the address of a TViewRowRange {first row, 0}.
  ReplaceWillStart = 256,
  ReplaceWillStartAfter = 257,
  Repaint = 512,
  EditBegin = 513,
  // FreeCursor changed; also the edit engine's end of every change.
  EditEnd = 514,
  LayoutChanged = 515,
  // The value is the address of an int32_t that every view raises to its text-area width.
  QueryTextWidth = 516,
  FontChanged = 517,
  // The value is the address of the document's TDPUpdateLine.
  LinesChanged = 518,
  UpdateBegin = 519,
  UpdateEnd = 520,
  Reformatted = 521,
};

// The record whose address goes with view codes 256 and 257.
struct TViewRowRange {
  int32_t First = 0;
  int32_t Last = 0;
};

enum class TKernelInfo : int32_t {
  AddListener = 0,     // value: the address of a TKernelListener
  RemoveListener = 1,  // value: the address of a TKernelListener
  GaugeFrame = 256,    // the window's
  Font = 257,          // value: the font source's handle
  TopMargin = 512,
  BottomMargin = 513,
  CellWidth = 514,
  WrapWidth = 515,
  TabWidth = 516,
  ReturnWidth = 517,
  LineHeight = 518,
  CharWidth = 519,
  MaxCharWidth = 520,
  LimitPosition = 521,
  // The configuration's, for the text drawer.
  WideSpaceColor = 768,
  EOFColor = 769,
  ReturnColor = 770,
  SpaceColor = 771,
  TabColor = 772,
  TextColor = 773,
  ShowWideSpace = 774,
  ShowEOF = 775,
  ShowReturn = 776,
  ShowSpace = 777,
  ShowTab = 778,
  SelectBackColor = 779,
  SelectTextColor = 780,
  InvertSelect = 781,
  FullSelect = 782,  // the kernel's
  ShowLimitLine = 783,
  LimitLineColor = 784,
  CaretLineColor = 785,
  ShowBreakLine = 786,
  BreakLineColor = 787,
  TabMarkStyle = 788,
  SpaceMarkStyle = 789,
  WideSpaceMarkStyle = 790,
  InvertCaretLine = 792,
  // The background drawer's, the number drawer's and the gauge drawer's.
  BackColor = 1024,
  NumberColor = 1280,
  DarkColor = 1536,
  FaceColor = 1537,
  GaugeColor = 1538,
  ShadowColor = 1539,
  GaugeStyle = 1540,
  GaugeLength = 1541,
  WrapColumn = 1542,      // the kernel's
  TextLeft = 1543,        // the kernel's
  ShowGaugeHelper = 1544,
};

using TViewHandler = TMethod<void(TViewCode code, intptr_t value)>;
// A change announced by the kernel or by the configuration.
using TKernelListener = TMethod<void(TKernelInfo code, intptr_t value)>;
// Answers a question; false when it has no answer.
using TKernelInfoHook = TMethod<bool(TKernelInfo code, intptr_t& value)>;

}  // namespace qm
