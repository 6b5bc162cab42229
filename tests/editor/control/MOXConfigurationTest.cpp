/*
 * Checks that a configuration object exposes the settings of an editor kernel as a table of named
 * properties, and that this table drives storing, reading and assigning. Each test works on a
 * kernel with a configuration attached, changes values through the table or the setters, and
 * compares the result property by property, often with a second such pair. Scalar properties are
 * compared through Get, the others through their bytes. Further tests cover the notifications a
 * change sends, the chaining of the kernel's info hook, and how out-of-range values are treated: a
 * stream holding one is refused whole, while a setter clamps it.
 */
#include <gtest/gtest.h>


#include "editor/control/ConfigurationProperties.h"
#include "editor/control/MOXConfiguration.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/editor/control/KernelTestSupport.h"

namespace qm {
namespace {

using test::KernelFixture;
using test::KernelRecorder;

// The base is built before the member and destroyed after it, so the kernel exists for the whole
// life of the configuration that refers to it.
struct Configured : KernelFixture {
  Configured() : config(*kernel) {}
  TMOXConfiguration config;
};

class Configuration : public ::testing::Test, public Configured {};

std::vector<TStreamedProperty> Written(const TMOXConfiguration& config) {
  TMemoryStream stream;
  config.WriteProperties(stream);
  // Writing leaves the position at the end, so the stream has to be rewound before the list can be
  // read back.
  stream.SetPosition(0);
  return ReadPropertyList(stream);
}

std::vector<std::string> Names(const std::vector<TStreamedProperty>& list) {
  std::vector<std::string> names;
  for (const TStreamedProperty& p : list) names.push_back(p.Name);
  return names;
}

TEST_F(Configuration, HoldsSeventyEightPropertiesInStoredOrderEachAtItsInitialValue) {
  auto properties = ConfigurationProperties();
  ASSERT_EQ(properties.size(), 78u);
  EXPECT_EQ(properties.front().Name, "AutoHideCursor");
  EXPECT_EQ(properties.back().Name, "WriteProtect");
  for (const TConfigProperty& p : properties) {
    // Properties stored as bytes, such as the key map and the word sets, have no Get and no single
    // initial number to compare.
    if (!p.Get) continue;
    EXPECT_EQ(p.Get(config), p.Initial) << p.Name;
  }
  // Values the window relies on, named once more by hand.
  EXPECT_EQ(config.GetReturnColor(), 0x808080u);
  EXPECT_EQ(config.GetNumberColor(), 0x000000u);
  EXPECT_EQ(config.GetDarkColor(), 0xFF000015u);
  EXPECT_EQ(config.GetTabMarkStyle(), TMOXDrawMarkStyle::msArrowCenter);
  EXPECT_EQ(config.GetGaugeLength(), 10);
  EXPECT_TRUE(kernel->Options.SaveEndSpace);
  EXPECT_EQ(kernel->Options.TabStyle, TWhiteSpaceStyle::wsTab);
}

TEST_F(Configuration, AFreshConfigurationStoresOnlyThePropertiesWithoutDefault) {
  // These three are written even at their initial values, so they appear in each stream; other
  // properties are left out while unchanged.
  EXPECT_EQ(Names(Written(config)), (std::vector<std::string>{"SyncScrollCursor", "TabLength", "WheelScrollCount"}));
}

// A value other than the property's initial one.
int32_t OtherValue(const TConfigProperty& p, int32_t step) {
  // Enumerations wrap round to stay within EnumCount. Integers also add step, which callers raise
  // for each property, so that two integers with the same initial value end up different and a
  // mix-up between them is noticed.
  switch (p.Kind) {
    case TPropertyKind::Boolean: return p.Initial ? 0 : 1;
    case TPropertyKind::Enumeration: return (p.Initial + 1) % p.EnumCount;
    default: return p.Initial + 3 + step;
  }
}

TEST_F(Configuration, EveryChangedPropertyRoundTripsThroughTheStream) {
  int32_t step = 1;
  for (const TConfigProperty& p : ConfigurationProperties())
    if (p.Set) p.Set(config, OtherValue(p, step++));
  // Properties without a Set are not reached by the loop above, so the word sets and the key map
  // are changed directly on the kernel.
  kernel->HeaderWrapWord().SetWordChar(u'。', true);
  kernel->FooterWrapWord().SetWordChar(u'「', true);
  kernel->KeyMap().SetFuncCode(0x4041, 516);

  TMemoryStream stream;
  config.WriteProperties(stream);
  stream.SetPosition(0);
  // The whole table must be in the stream, because a property still at its default could have been
  // left out.
  EXPECT_EQ(ReadPropertyList(stream).size(), 78u);
  for (const TConfigProperty& p : ConfigurationProperties()) {
    if (!p.Get) continue;
    // Guards the round trip itself: a setter that ignored or clamped its value back to the initial
    // one would make the comparison below pass without proving anything.
    EXPECT_NE(p.Get(config), p.Initial) << p.Name;
  }

  Configured copy;
  // The count above has read the stream to its end, so it is rewound again.
  stream.SetPosition(0);
  copy.config.ReadProperties(stream);
  for (const TConfigProperty& p : ConfigurationProperties()) {
    if (p.Get)
      EXPECT_EQ(p.Get(copy.config), p.Get(config)) << p.Name;
    else
      EXPECT_EQ(p.GetBytes(copy.config), p.GetBytes(config)) << p.Name;
  }
  EXPECT_TRUE(copy.kernel->HeaderWrapWord().IsWordChar(u'。'));
  int32_t code = 0;
  EXPECT_TRUE(copy.kernel->KeyMap().GetFuncCode(0x4041, code));
  EXPECT_EQ(code, 516);
}

TEST_F(Configuration, AssignTakesEveryPropertyBackToInitialValuesToo) {
  // The target differs everywhere; the source only in some properties.
  Configured target;
  int32_t step = 1;
  for (const TConfigProperty& p : ConfigurationProperties())
    if (p.Set) p.Set(target.config, OtherValue(p, step++));
  target.kernel->HeaderWrapWord().SetWordChar(u'。', true);
  // The source departs from the initial values in just three properties. Copying only what a
  // stream would store is not enough for Assign, since the target would keep its own values
  // wherever the source has a default.
  config.SetBackColor(0x123456);
  kernel->SetTabLength(8);
  kernel->KeyMap().SetFuncCode(0x4041, 516);

  target.config.Assign(config);
  for (const TConfigProperty& p : ConfigurationProperties()) {
    if (p.Get)
      EXPECT_EQ(p.Get(target.config), p.Get(config)) << p.Name;
    else
      EXPECT_EQ(p.GetBytes(target.config), p.GetBytes(config)) << p.Name;
  }
  EXPECT_EQ(target.kernel->GetTabLength(), 8);
  EXPECT_FALSE(target.kernel->HeaderWrapWord().IsWordChar(u'。'));
  // A nesting above 0 would mean that Assign had opened an update on the kernel without closing
  // it.
  EXPECT_EQ(target.kernel->UpdateNesting(), 0);
}

TEST_F(Configuration, AColourEqualToAnOldStreamDefaultIsStillStored) {
  // Neither colour is the initial one, 0x808080 here and 0 for the number colour. If either were
  // left out of the stream, the copy would show its initial colour instead.
  config.SetReturnColor(0x008000);
  config.SetNumberColor(0xFF000008);
  EXPECT_EQ(Names(Written(config)), (std::vector<std::string>{"NumberColor", "ReturnColor", "SyncScrollCursor",
                                                               "TabLength", "WheelScrollCount"}));
  TMemoryStream stream;
  config.WriteProperties(stream);
  Configured copy;
  stream.SetPosition(0);
  copy.config.ReadProperties(stream);
  EXPECT_EQ(copy.config.GetReturnColor(), 0x008000u);
  EXPECT_EQ(copy.config.GetNumberColor(), 0xFF000008u);
}

TEST_F(Configuration, AKeptValueAnnouncesItsChangeThenRepaintsAndAnUnchangedOneDoesNothing) {
  KernelRecorder recorder(*kernel);
  // Both calls set the value already held, so neither a listener nor a view may hear of them.
  config.SetBackColor(0xFFFFFF);
  config.SetShowTab(false);
  EXPECT_TRUE(recorder.views.empty() && recorder.infos.empty());
  config.SetBackColor(0x102030);
  // Listeners get the code of the property together with its new value, while views get only the
  // broadcast 512 to repaint.
  EXPECT_EQ(recorder.infos, (std::vector<std::pair<int32_t, intptr_t>>{{1024, 0x102030}}));
  EXPECT_EQ(recorder.ViewCodes(), (std::vector<int32_t>{512}));
  recorder.Clear();
  config.SetWideSpaceMarkStyle(TMOXDrawMarkStyle::msTriangleRight);
  EXPECT_EQ(recorder.infos, (std::vector<std::pair<int32_t, intptr_t>>{{790, 10}}));
}

TEST_F(Configuration, TheHookAnswersKeptCodesAndPassesTheRestOn) {
  struct Window {
    bool Info(TKernelInfo code, intptr_t& value) {
      if (code != TKernelInfo::GaugeFrame) return false;
      value = 1;
      return true;
    }
  } window;
  TShareWorkMemory memory;
  TMOXKernel kernel(memory);
  // Installed before the configuration is created, so the configuration finds this hook in place
  // and can pass on the codes it does not answer.
  kernel.InfoHook = TKernelInfoHook::Of<&Window::Info>(&window);
  {
    // Lives in a scope of its own, so that its destruction, which gives the hook back, happens
    // while the kernel is still there to be asked.
    TMOXConfiguration chained(kernel);
    chained.SetSpaceMarkStyle(TMOXDrawMarkStyle::msCup);
    kernel.SetFullSelect(true);
    struct Row {
      int32_t code;
      bool answered;
      intptr_t value;
    } rows[] = {{789, true, 1}, {770, true, 0x808080}, {1536, true, intptr_t{0xFF000015}},
                {782, true, 1}, {256, true, 1},         {791, false, 0},
                {1541, true, 10}};
    for (const Row& row : rows) {
      // Starts at 0, so the row for 791, which nobody answers, also shows that the value is left
      // alone.
      intptr_t value = 0;
      EXPECT_EQ(kernel.GetKernelInfo(static_cast<TKernelInfo>(row.code), value), row.answered) << row.code;
      EXPECT_EQ(value, row.value) << row.code;
    }
  }
  intptr_t value = 0;
  EXPECT_FALSE(kernel.GetKernelInfo(TKernelInfo::ReturnColor, value));  // the hook is the window's again
}

// Builds one stored property: a length byte, the name, a kind byte and the payload. "ShowTab"
// starts with 7. A length byte of 0 has no name after it and marks the end of the list, which is
// the '\0' appended to the rows below.
std::string Entry(std::string_view name, TPropertyKind kind, std::string_view payload) {
  std::string bytes(1, static_cast<char>(name.size()));
  bytes += name;
  bytes += static_cast<char>(kind);
  bytes += payload;
  return bytes;
}

std::string Int32(int32_t v) {
  std::string s(4, '\0');
  // The low byte goes first, so 0x123456 becomes 56 34 12 00. The cast to unsigned keeps the shift
  // well defined for negative values: -1 gives four bytes of FF.
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

TEST_F(Configuration, AMalformedStreamIsRefusedWholeAndChangesNothing) {
  // A valid entry stands before each bad one. If properties were applied while reading, this
  // colour would already be set when the error is found, so the whole list must be checked first.
  const std::string good = Entry("BackColor", TPropertyKind::Integer, Int32(0x123456));
  struct Row {
    const char* why;
    std::string bytes;
  } rows[] = {
      {"unknown name", Entry("BackColour", TPropertyKind::Integer, Int32(1)) + '\0'},
      {"wrong kind", Entry("ShowTab", TPropertyKind::Integer, Int32(1)) + '\0'},
      {"style out of range", Entry("TabMarkStyle", TPropertyKind::Enumeration, "\x0b") + '\0'},
      {"Boolean byte 2", Entry("ShowTab", TPropertyKind::Boolean, "\x02") + '\0'},
      {"unknown kind", Entry("ShowTab", TPropertyKind(9), "\x01") + '\0'},
      {"integer cut off", Entry("TabLength", TPropertyKind::Integer, "\x01\x00")},
      // Values the kernel's row and wrap arithmetic would overflow with, and a negative margin.
      {"huge bottom margin", Entry("BottomMargin", TPropertyKind::Integer, Int32(0x44000009)) + '\0'},
      {"huge wrap length", Entry("MaxLength", TPropertyKind::Integer, Int32(0x61070073)) + '\0'},
      {"negative left margin", Entry("Margin", TPropertyKind::Integer, Int32(-1)) + '\0'},
      {"tab length 0", Entry("TabLength", TPropertyKind::Integer, Int32(0)) + '\0'},
      {"binary longer than the stream", Entry("KeyMap", TPropertyKind::Binary, Int32(1000) + "abcd") + '\0'},
      {"negative binary length", Entry("KeyMap", TPropertyKind::Binary, Int32(-4)) + '\0'},
      {"word set of the wrong size", Entry("HeaderWrapWord", TPropertyKind::Binary, Int32(3) + "abc") + '\0'},
      {"key map with a bad count", Entry("KeyMap", TPropertyKind::Binary, Int32(4) + Int32(5)) + '\0'},
      {"no end mark", std::string()},
      {"name cut off", std::string(1, '\x20') + "Back"},
  };
  for (const Row& row : rows) {
    TMemoryStream stream;
    const std::string bytes = good + row.bytes;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    EXPECT_THROW(config.ReadProperties(stream), EReadError) << row.why;
    // The same configuration serves all rows, and the white background is its initial colour;
    // anything applied from a refused stream would show here.
    EXPECT_EQ(config.GetBackColor(), 0xFFFFFFu) << row.why;
  }
}

TEST_F(Configuration, KernelSettingsOutsideTheirRangeAreClampedSoRowsAndWrapsStayComputable) {
  struct Row {
    const char* name;
    int32_t value;
    int32_t expected;
  } rows[] = {
      {"BottomMargin", 0x44000009, kMarginRange.Max}, {"TopMargin", -5, 0},
      {"Margin", INT32_MIN, 0},                       {"MaxLength", 0x61070073, kMaxLengthRange.Max},
      {"LimitSize", -1, 0},                           {"TabLength", 0, 1},
      {"VertSmooth", INT32_MAX, kScrollCountRange.Max}, {"WheelScrollCount", -3, 0},
  };
  for (const Row& row : rows) {
    const TConfigProperty* property = FindConfigurationProperty(row.name);
    ASSERT_NE(property, nullptr) << row.name;
    // The same values that a stream is refused for, such as 0x44000009 as bottom margin, are
    // accepted by the setter and brought to the nearest limit: -5 becomes 0, and a tab length of 0
    // becomes 1.
    property->Set(config, row.value);
    EXPECT_EQ(property->Get(config), row.expected) << row.name;
  }
  // The settings add up over the rows, so the height is computed here with the bottom margin still
  // at its maximum, and it must not have overflowed to a negative number.
  EXPECT_GT(kernel->RowHeight(), 0);
}

}  // namespace
}  // namespace qm
