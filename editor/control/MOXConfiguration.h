// The settings object of an editor window: keeps the colours, the visible-mark switches and the
// mark styles, answers the drawers' questions about them, reads and writes every other setting
// where it lives (kernel or document), and stores all of them as one property list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "editor/control/KernelCodes.h"
#include "editor/control/MOXKernel.h"
#include "platform/rtl/Stream.h"

namespace qm {

// 0x00BBGGRR, or 0xFF0000nn for system colour nn.
using TColor = uint32_t;

enum class TGaugeDrawStyle : uint8_t { gdsNormal, gdsHalf };

class TMOXConfiguration : public TObject {
public:
  // Chains its information hook in front of the kernel's; the kernel must outlive it.
  explicit TMOXConfiguration(TMOXKernel& kernel);
  // Gives the kernel its previous hook back.
  ~TMOXConfiguration() override;
  // Deleted because the kernel holds the configuration's hook.
  TMOXConfiguration(const TMOXConfiguration&) = delete;
  TMOXConfiguration& operator=(const TMOXConfiguration&) = delete;

  TMOXKernel& Kernel() const { return kernel_; }

  // The kept values, answered for the drawers; every other code goes to the previous hook.
  bool GetInfo(TKernelInfo code, intptr_t& value);

  // Writes every property whose value differs from its initial one (and the three that have
  // no default, always), then the end mark.
  void WriteProperties(TStream& stream) const;
  // Takes every property of source, the kernel settings it publishes included; the views
  // repaint once.
  void Assign(const TMOXConfiguration& source);
  // Reads a list written by WriteProperties. The whole list is checked first: a malformed or
  // unknown entry raises EReadError and changes nothing.
  void ReadProperties(TStream& stream);

  // Values kept here: a change is announced with its code, then every view repaints.
  TColor GetBackColor() const { return Kept(TKernelInfo::BackColor); }
  TColor GetBreakLineColor() const { return Kept(TKernelInfo::BreakLineColor); }
  TColor GetCaretLineColor() const { return Kept(TKernelInfo::CaretLineColor); }
  TColor GetDarkColor() const { return Kept(TKernelInfo::DarkColor); }
  TColor GetEOFColor() const { return Kept(TKernelInfo::EOFColor); }
  TColor GetFaceColor() const { return Kept(TKernelInfo::FaceColor); }
  TColor GetGaugeColor() const { return Kept(TKernelInfo::GaugeColor); }
  TMOXCharWidth GetGaugeLength() const { return static_cast<TMOXCharWidth>(Kept(TKernelInfo::GaugeLength)); }
  TGaugeDrawStyle GetGaugeStyle() const { return static_cast<TGaugeDrawStyle>(Kept(TKernelInfo::GaugeStyle)); }
  bool GetInvertCaretLine() const { return Kept(TKernelInfo::InvertCaretLine) != 0; }
  bool GetInvertSelect() const { return Kept(TKernelInfo::InvertSelect) != 0; }
  TColor GetLimitLineColor() const { return Kept(TKernelInfo::LimitLineColor); }
  TColor GetNumberColor() const { return Kept(TKernelInfo::NumberColor); }
  TColor GetReturnColor() const { return Kept(TKernelInfo::ReturnColor); }
  TColor GetSelectBackColor() const { return Kept(TKernelInfo::SelectBackColor); }
  TColor GetSelectTextColor() const { return Kept(TKernelInfo::SelectTextColor); }
  TColor GetShadowColor() const { return Kept(TKernelInfo::ShadowColor); }
  bool GetShowBreakLine() const { return Kept(TKernelInfo::ShowBreakLine) != 0; }
  bool GetShowEOF() const { return Kept(TKernelInfo::ShowEOF) != 0; }
  bool GetShowGaugeHelper() const { return Kept(TKernelInfo::ShowGaugeHelper) != 0; }
  bool GetShowLimitLine() const { return Kept(TKernelInfo::ShowLimitLine) != 0; }
  bool GetShowReturn() const { return Kept(TKernelInfo::ShowReturn) != 0; }
  bool GetShowSpace() const { return Kept(TKernelInfo::ShowSpace) != 0; }
  bool GetShowTab() const { return Kept(TKernelInfo::ShowTab) != 0; }
  bool GetShowWideSpace() const { return Kept(TKernelInfo::ShowWideSpace) != 0; }
  TColor GetSpaceColor() const { return Kept(TKernelInfo::SpaceColor); }
  TMOXDrawMarkStyle GetSpaceMarkStyle() const { return MarkStyle(TKernelInfo::SpaceMarkStyle); }
  TColor GetTabColor() const { return Kept(TKernelInfo::TabColor); }
  TMOXDrawMarkStyle GetTabMarkStyle() const { return MarkStyle(TKernelInfo::TabMarkStyle); }
  TColor GetTextColor() const { return Kept(TKernelInfo::TextColor); }
  TColor GetWideSpaceColor() const { return Kept(TKernelInfo::WideSpaceColor); }
  TMOXDrawMarkStyle GetWideSpaceMarkStyle() const { return MarkStyle(TKernelInfo::WideSpaceMarkStyle); }

  void SetBackColor(TColor value) { SetKept(TKernelInfo::BackColor, value); }
  void SetBreakLineColor(TColor value) { SetKept(TKernelInfo::BreakLineColor, value); }
  void SetCaretLineColor(TColor value) { SetKept(TKernelInfo::CaretLineColor, value); }
  void SetDarkColor(TColor value) { SetKept(TKernelInfo::DarkColor, value); }
  void SetEOFColor(TColor value) { SetKept(TKernelInfo::EOFColor, value); }
  void SetFaceColor(TColor value) { SetKept(TKernelInfo::FaceColor, value); }
  void SetGaugeColor(TColor value) { SetKept(TKernelInfo::GaugeColor, value); }
  void SetGaugeLength(TMOXCharWidth value) { SetKept(TKernelInfo::GaugeLength, static_cast<uint32_t>(value)); }
  void SetGaugeStyle(TGaugeDrawStyle value) { SetKept(TKernelInfo::GaugeStyle, static_cast<uint32_t>(value)); }
  void SetInvertCaretLine(bool value) { SetKept(TKernelInfo::InvertCaretLine, value); }
  void SetInvertSelect(bool value) { SetKept(TKernelInfo::InvertSelect, value); }
  void SetLimitLineColor(TColor value) { SetKept(TKernelInfo::LimitLineColor, value); }
  void SetNumberColor(TColor value) { SetKept(TKernelInfo::NumberColor, value); }
  void SetReturnColor(TColor value) { SetKept(TKernelInfo::ReturnColor, value); }
  void SetSelectBackColor(TColor value) { SetKept(TKernelInfo::SelectBackColor, value); }
  void SetSelectTextColor(TColor value) { SetKept(TKernelInfo::SelectTextColor, value); }
  void SetShadowColor(TColor value) { SetKept(TKernelInfo::ShadowColor, value); }
  void SetShowBreakLine(bool value) { SetKept(TKernelInfo::ShowBreakLine, value); }
  void SetShowEOF(bool value) { SetKept(TKernelInfo::ShowEOF, value); }
  void SetShowGaugeHelper(bool value) { SetKept(TKernelInfo::ShowGaugeHelper, value); }
  void SetShowLimitLine(bool value) { SetKept(TKernelInfo::ShowLimitLine, value); }
  void SetShowReturn(bool value) { SetKept(TKernelInfo::ShowReturn, value); }
  void SetShowSpace(bool value) { SetKept(TKernelInfo::ShowSpace, value); }
  void SetShowTab(bool value) { SetKept(TKernelInfo::ShowTab, value); }
  void SetShowWideSpace(bool value) { SetKept(TKernelInfo::ShowWideSpace, value); }
  void SetSpaceColor(TColor value) { SetKept(TKernelInfo::SpaceColor, value); }
  void SetSpaceMarkStyle(TMOXDrawMarkStyle value) { SetKept(TKernelInfo::SpaceMarkStyle, static_cast<uint32_t>(value)); }
  void SetTabColor(TColor value) { SetKept(TKernelInfo::TabColor, value); }
  void SetTabMarkStyle(TMOXDrawMarkStyle value) { SetKept(TKernelInfo::TabMarkStyle, static_cast<uint32_t>(value)); }
  void SetTextColor(TColor value) { SetKept(TKernelInfo::TextColor, value); }
  void SetWideSpaceColor(TColor value) { SetKept(TKernelInfo::WideSpaceColor, value); }
  void SetWideSpaceMarkStyle(TMOXDrawMarkStyle value) {
    SetKept(TKernelInfo::WideSpaceMarkStyle, static_cast<uint32_t>(value));
  }

  // The number of values kept here.
  static constexpr size_t kKeptCount = 32;

private:
  struct TKeptValue {
    TKernelInfo Code;
    uint32_t Value;
  };

  uint32_t Kept(TKernelInfo code) const;
  TMOXDrawMarkStyle MarkStyle(TKernelInfo code) const { return static_cast<TMOXDrawMarkStyle>(Kept(code)); }
  void SetKept(TKernelInfo code, uint32_t value);
  TKeptValue* FindKept(TKernelInfo code);
  const TKeptValue* FindKept(TKernelInfo code) const;

  TMOXKernel& kernel_;
  std::array<TKeptValue, kKeptCount> kept_;
  TKernelInfoHook previousHook_;
};

}  // namespace qm
