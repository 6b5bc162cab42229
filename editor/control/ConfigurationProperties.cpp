// The configuration's published properties.
#include "editor/control/ConfigurationProperties.h"

#include <algorithm>
#include <vector>

#include "editor/control/MOXConfiguration.h"

namespace qm {

namespace {

using TConfig = TMOXConfiguration;
using K = TPropertyKind;

// Colours are stored as the 32-bit pattern of their value.
int32_t ColorBits(TColor color) { return static_cast<int32_t>(color); }

// The accessors are template arguments, so the lambdas capture nothing and each colour gets its
// own pair of functions. A pattern with its top bit set, such as 0xFF000015 from SystemColor(21),
// is a negative number as int32_t; the cast in the setter brings the same pattern back.
template <TColor (TConfig::*Get)() const, void (TConfig::*Set)(TColor)>
TConfigProperty Color(std::string_view name, TColor initial) {
  // The values follow the field order of TConfigProperty: after the name and kind come the initial
  // value, EnumCount and AlwaysStored, then Get, Set and the three byte functions, which stay
  // empty for anything but binary data. Range is left out and so keeps its default, kAnyValue.
  return {name, K::Integer, ColorBits(initial), 0, false,
          [](const TConfig& c) { return ColorBits((c.*Get)()); },
          [](TConfig& c, int32_t v) { (c.*Set)(static_cast<TColor>(v)); }, {}, {}, {}};
}

// There is no parameter for the initial value: a property made here starts as false. One that
// starts as true needs a parameter like the one KernelSwitch has.
template <bool (TConfig::*Get)() const, void (TConfig::*Set)(bool)>
TConfigProperty Switch(std::string_view name) {
  // Any nonzero value counts as true, so setting 2 reads back as 1.
  return {name, K::Boolean, 0, 0, false, [](const TConfig& c) { return int32_t{(c.*Get)()}; },
          [](TConfig& c, int32_t v) { (c.*Set)(v != 0); }, {}, {}, {}};
}

// E stands first because the types of the two accessors depend on it, so each use has to name it.
template <class E, E (TConfig::*Get)() const, void (TConfig::*Set)(E)>
TConfigProperty Style(std::string_view name, E initial, uint8_t count) {
  // The setter casts whatever number it gets. The count goes into EnumCount for the caller to hold
  // the value against before calling Set.
  return {name, K::Enumeration, static_cast<int32_t>(initial), count, false,
          [](const TConfig& c) { return static_cast<int32_t>((c.*Get)()); },
          [](TConfig& c, int32_t v) { (c.*Set)(static_cast<E>(v)); }, {}, {}, {}};
}

// Kernel values with an operation of their own.
template <bool (TMOXKernel::*Get)() const, void (TMOXKernel::*Set)(bool)>
TConfigProperty KernelSwitch(std::string_view name, bool initial = false) {
  // This goes through the kernel's setter and not through its Options, so whatever the kernel does
  // on such a change is done here too. The bool initial becomes 0 or 1.
  return {name, K::Boolean, initial, 0, false, [](const TConfig& c) { return int32_t{(c.Kernel().*Get)()}; },
          [](TConfig& c, int32_t v) { (c.Kernel().*Set)(v != 0); }, {}, {}, {}};
}

// The setter hands the number on unchanged; the range is only carried along in the entry. With
// alwaysStored the value is written even when it equals the initial one.
template <int32_t (TMOXKernel::*Get)() const, void (TMOXKernel::*Set)(int32_t)>
TConfigProperty KernelInteger(std::string_view name, int32_t initial, TValueRange range, bool alwaysStored = false) {
  // The range follows the three empty byte functions because Range is the last field of the
  // struct.
  return {name, K::Integer, initial, 0, alwaysStored, [](const TConfig& c) { return (c.Kernel().*Get)(); },
          [](TConfig& c, int32_t v) { (c.Kernel().*Set)(v); }, {}, {}, {}, range};
}

// The counterpart of Style for values that the kernel holds; the same rule about EnumCount
// applies.
template <class E, E (TMOXKernel::*Get)() const, void (TMOXKernel::*Set)(E)>
TConfigProperty KernelStyle(std::string_view name, E initial, uint8_t count) {
  return {name, K::Enumeration, static_cast<int32_t>(initial), count, false,
          [](const TConfig& c) { return static_cast<int32_t>((c.Kernel().*Get)()); },
          [](TConfig& c, int32_t v) { (c.Kernel().*Set)(static_cast<E>(v)); }, {}, {}, {}};
}

// Plain kernel fields, written without notice.
template <bool TKernelOptions::*Field>
TConfigProperty Option(std::string_view name, bool initial, bool alwaysStored = false) {
  // In the setter the comparison binds before the assignment, so the field receives the result of
  // v != 0. No kernel method runs, so a field that needs a reaction to its change belongs in
  // KernelSwitch instead.
  return {name, K::Boolean, initial, 0, alwaysStored, [](const TConfig& c) { return int32_t{c.Kernel().Options.*Field}; },
          [](TConfig& c, int32_t v) { c.Kernel().Options.*Field = v != 0; }, {}, {}, {}};
}

// The type is fixed to TWhiteSpaceStyle, so its count of 2 is written in here and would have to
// follow any new enumerator.
template <TWhiteSpaceStyle TKernelOptions::*Field>
TConfigProperty OptionStyle(std::string_view name, TWhiteSpaceStyle initial) {
  return {name, K::Enumeration, static_cast<int32_t>(initial), 2, false,
          [](const TConfig& c) { return static_cast<int32_t>(c.Kernel().Options.*Field); },
          [](TConfig& c, int32_t v) { c.Kernel().Options.*Field = static_cast<TWhiteSpaceStyle>(v); }, {}, {}, {}};
}

// True for an empty string as well, since all_of finds nothing to object to there.
bool AllClear(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
}

// Words is a non-const accessor, yet GetBytes can call it on a const configuration, because
// Kernel() hands out a changeable kernel even there. Reading must therefore take care itself not
// to alter the set.
template <TMOXWordCollection& (TMOXKernel::*Words)()>
TConfigProperty WordSet(std::string_view name) {
  // Get and Set stay empty for a binary property. Calling an empty std::function throws, so a
  // caller looks at Kind before choosing which accessors to use.
  TConfigProperty p{name, K::Binary, 0, 0, false, {}, {}, {}, {}, {}};
  p.GetBytes = [](const TConfig& c) {
    std::string bytes = (c.Kernel().*Words)().SaveToBytes();
    // Data made up only of zero bytes is given as no bytes, which is how the initial value is
    // recognised. A single nonzero byte is enough for the whole data to be given, zeros included.
    return AllClear(bytes) ? std::string() : bytes;
  };
  // The data is loaded into a temporary that is dropped at once, so bad data raises its error
  // before any configuration has been touched.
  p.CheckBytes = [](std::string_view bytes) { TWordCollection().LoadFromBytes(bytes); };
  p.SetBytes = [](TConfig& c, std::string_view bytes) {
    // No bytes: the initial, empty set (as GetBytes gives it).
    TWordCollection words;
    // Loading goes into a local set first. If it raises, Assign is not reached and the kernel
    // keeps the words it had.
    if (!bytes.empty()) words.LoadFromBytes(bytes);
    (c.Kernel().*Words)().Assign(words);
  };
  return p;
}

// Built like WordSet, except that an empty map is recognised by its count of keys and not by its
// bytes.
TConfigProperty KeyMap(std::string_view name) {
  TConfigProperty p{name, K::Binary, 0, 0, false, {}, {}, {}, {}, {}};
  p.GetBytes = [](const TConfig& c) {
    const TKeyControler& map = c.Kernel().KeyMap();
    return map.GetCount() == 0 ? std::string() : map.SaveToBytes();
  };
  p.CheckBytes = [](std::string_view bytes) { TKeyControler().LoadFromBytes(bytes); };
  p.SetBytes = [](TConfig& c, std::string_view bytes) {
    TKeyControler map;
    // Without bytes the map stays as constructed and replaces the kernel's map in that state; if
    // loading raises, the kernel's map is left as it was.
    if (!bytes.empty()) map.LoadFromBytes(bytes);
    c.Kernel().SetKeyMap(map);
  };
  return p;
}

// All three components are equal, so the order of red and blue does not matter.
constexpr TColor kGray = 0x808080;
// Puts 0xFF in the top byte, which is zero in the plain colours of the table below, and the index
// in the lowest: SystemColor(15) gives 0xFF00000F.
constexpr TColor SystemColor(uint8_t index) { return 0xFF000000u | index; }

// The order of the entries is the stored order, so a new entry needs its proper place and the list
// must not be sorted: the names run alphabetically, case aside, except that Margin follows
// MaxSize. Names must be unique, since a search stops at the first match. They are views of string
// literals, which last as long as the program.
std::vector<TConfigProperty> MakeProperties() {
  using C = TConfig;
  using N = TMOXKernel;
  using O = TKernelOptions;
  using M = TMOXDrawMarkStyle;
  // Shared by the space, tab and wide space mark styles as their EnumCount; it has to change
  // together with TMOXDrawMarkStyle.
  constexpr uint8_t kMarkStyles = 11;
  // GaugeLength and WheelScrollCount are written out in full because their setters clamp the value
  // to the range before writing it, which the helpers above do not do. SyncScrollCursor, TabLength
  // and WheelScrollCount are the three entries stored whatever their value.
  return {
      Option<&O::AutoHideCursor>("AutoHideCursor", false),
      Option<&O::AutoIndent>("AutoIndent", false),
      Option<&O::AutoScroll>("AutoScroll", false),
      Color<&C::GetBackColor, &C::SetBackColor>("BackColor", 0xFFFFFF),
      KernelInteger<&N::GetBottomMargin, &N::SetBottomMargin>("BottomMargin", 0, kMarginRange),
      Color<&C::GetBreakLineColor, &C::SetBreakLineColor>("BreakLineColor", kGray),
      Option<&O::BSUnindent>("BSUnindent", false),
      Color<&C::GetCaretLineColor, &C::SetCaretLineColor>("CaretLineColor", kGray),
      Color<&C::GetDarkColor, &C::SetDarkColor>("DarkColor", SystemColor(21)),
      Option<&O::EnableNumClick>("EnableNumClick", false),
      Color<&C::GetEOFColor, &C::SetEOFColor>("EOFColor", 0xFF0000),
      Color<&C::GetFaceColor, &C::SetFaceColor>("FaceColor", SystemColor(15)),
      OptionStyle<&O::FillStyle>("FillStyle", TWhiteSpaceStyle::wsSpace),
      KernelSwitch<&N::GetFooterWrap, &N::SetFooterWrap>("FooterWrap"),
      WordSet<&N::FooterWrapWord>("FooterWrapWord"),
      KernelSwitch<&N::GetFreeCursor, &N::SetFreeCursor>("FreeCursor"),
      KernelSwitch<&N::GetFullSelect, &N::SetFullSelect>("FullSelect"),
      Color<&C::GetGaugeColor, &C::SetGaugeColor>("GaugeColor", SystemColor(18)),
      KernelInteger<&N::GetGaugeHeight, &N::SetGaugeHeight>("GaugeHeight", 16, kGaugeHeightRange),
      {"GaugeLength", K::Integer, 10, 0, false, [](const C& c) { return c.GetGaugeLength(); },
       [](C& c, int32_t v) { c.SetGaugeLength(kGaugeLengthRange.Clamp(v)); }, {}, {}, {}, kGaugeLengthRange},
      Style<TGaugeDrawStyle, &C::GetGaugeStyle, &C::SetGaugeStyle>("GaugeStyle", TGaugeDrawStyle::gdsNormal, 2),
      KernelSwitch<&N::GetHeaderWrap, &N::SetHeaderWrap>("HeaderWrap"),
      WordSet<&N::HeaderWrapWord>("HeaderWrapWord"),
      KernelSwitch<&N::GetHideSelection, &N::SetHideSelection>("HideSelection"),
      KernelInteger<&N::GetHorzSmooth, &N::SetHorzSmooth>("HorzSmooth", 1, kScrollCountRange),
      OptionStyle<&O::IndentStyle>("IndentStyle", TWhiteSpaceStyle::wsSpace),
      Switch<&C::GetInvertCaretLine, &C::SetInvertCaretLine>("InvertCaretLine"),
      Switch<&C::GetInvertSelect, &C::SetInvertSelect>("InvertSelect"),
      KeyMap("KeyMap"),
      Color<&C::GetLimitLineColor, &C::SetLimitLineColor>("LimitLineColor", kGray),
      KernelInteger<&N::GetLimitSize, &N::SetLimitSize>("LimitSize", 80, kCharacterCountRange),
      Option<&O::LockView>("LockView", false),
      Option<&O::LoopCursor>("LoopCursor", false),
      KernelInteger<&N::GetMaxLength, &N::SetMaxLength>("MaxLength", 80, kMaxLengthRange),
      KernelInteger<&N::GetMaxSize, &N::SetMaxSize>("MaxSize", 4096, kMaxSizeRange),
      KernelInteger<&N::GetMargin, &N::SetMargin>("Margin", 0, kMarginRange),
      Color<&C::GetNumberColor, &C::SetNumberColor>("NumberColor", 0x000000),
      KernelStyle<TNumberStyle, &N::GetNumberStyle, &N::SetNumberStyle>("NumberStyle", TNumberStyle::nsEditor, 2),
      Option<&O::OverWriteReturn>("OverWriteReturn", false),
      Color<&C::GetReturnColor, &C::SetReturnColor>("ReturnColor", kGray),
      KernelStyle<TReturnStyle, &N::GetReturnStyle, &N::SetReturnStyle>("ReturnStyle", TReturnStyle::rsLF, 4),
      KernelSwitch<&N::GetReturnWrap, &N::SetReturnWrap>("ReturnWrap"),
      Option<&O::SaveEndSpace>("SaveEndSpace", true),
      Color<&C::GetSelectBackColor, &C::SetSelectBackColor>("SelectBackColor", 0x800000),
      Color<&C::GetSelectTextColor, &C::SetSelectTextColor>("SelectTextColor", 0xFFFFFF),
      Color<&C::GetShadowColor, &C::SetShadowColor>("ShadowColor", SystemColor(16)),
      Switch<&C::GetShowBreakLine, &C::SetShowBreakLine>("ShowBreakLine"),
      KernelSwitch<&N::GetShowCaretLine, &N::SetShowCaretLine>("ShowCaretLine"),
      Switch<&C::GetShowEOF, &C::SetShowEOF>("ShowEOF"),
      KernelSwitch<&N::GetShowGauge, &N::SetShowGauge>("ShowGauge"),
      Switch<&C::GetShowGaugeHelper, &C::SetShowGaugeHelper>("ShowGaugeHelper"),
      Switch<&C::GetShowLimitLine, &C::SetShowLimitLine>("ShowLimitLine"),
      KernelSwitch<&N::GetShowNumber, &N::SetShowNumber>("ShowNumber"),
      Switch<&C::GetShowReturn, &C::SetShowReturn>("ShowReturn"),
      Switch<&C::GetShowSpace, &C::SetShowSpace>("ShowSpace"),
      Switch<&C::GetShowTab, &C::SetShowTab>("ShowTab"),
      Switch<&C::GetShowWideSpace, &C::SetShowWideSpace>("ShowWideSpace"),
      Option<&O::SmartReturn>("SmartReturn", false),
      Option<&O::SmoothPageScroll>("SmoothPageScroll", false),
      Option<&O::SmoothScroll>("SmoothScroll", false),
      Color<&C::GetSpaceColor, &C::SetSpaceColor>("SpaceColor", kGray),
      Style<M, &C::GetSpaceMarkStyle, &C::SetSpaceMarkStyle>("SpaceMarkStyle", M::msDotLeft, kMarkStyles),
      Option<&O::SyncScrollCursor>("SyncScrollCursor", false, true),
      Color<&C::GetTabColor, &C::SetTabColor>("TabColor", kGray),
      KernelInteger<&N::GetTabLength, &N::SetTabLength>("TabLength", 4, kTabLengthRange, true),
      Style<M, &C::GetTabMarkStyle, &C::SetTabMarkStyle>("TabMarkStyle", M::msArrowCenter, kMarkStyles),
      OptionStyle<&O::TabStyle>("TabStyle", TWhiteSpaceStyle::wsTab),
      Color<&C::GetTextColor, &C::SetTextColor>("TextColor", 0x000000),
      KernelInteger<&N::GetTopMargin, &N::SetTopMargin>("TopMargin", 0, kMarginRange),
      Option<&O::TurboScroll>("TurboScroll", false),
      Option<&O::UseDragDrop>("UseDragDrop", true),
      KernelSwitch<&N::GetUseRecorder, &N::SetUseRecorder>("UseRecorder", true),
      KernelInteger<&N::GetVertSmooth, &N::SetVertSmooth>("VertSmooth", 1, kScrollCountRange),
      {"WheelScrollCount", K::Integer, 1, 0, true, [](const C& c) { return c.Kernel().Options.WheelScrollCount; },
       [](C& c, int32_t v) { c.Kernel().Options.WheelScrollCount = kScrollCountRange.Clamp(v); }, {}, {}, {},
       kScrollCountRange},
      Color<&C::GetWideSpaceColor, &C::SetWideSpaceColor>("WideSpaceColor", kGray),
      Style<M, &C::GetWideSpaceMarkStyle, &C::SetWideSpaceMarkStyle>("WideSpaceMarkStyle", M::msBox, kMarkStyles),
      KernelSwitch<&N::GetWordWrap, &N::SetWordWrap>("WordWrap"),
      Option<&O::WriteProtect>("WriteProtect", false),
  };
}

}  // namespace

std::span<const TConfigProperty> ConfigurationProperties() {
  // Built on the first call, once even if several threads arrive together, and never changed
  // afterwards. Spans and pointers into it therefore stay valid until the program's statics are
  // destroyed.
  static const std::vector<TConfigProperty> properties = MakeProperties();
  return properties;
}

// Compares the names one by one and with regard to case: "TabStyle" is found, "tabstyle" is not.
// The pointer refers to the shared table, so the caller must not delete it.
const TConfigProperty* FindConfigurationProperty(std::string_view name) {
  for (const TConfigProperty& property : ConfigurationProperties())
    if (property.Name == name) return &property;
  return nullptr;
}

}  // namespace qm
