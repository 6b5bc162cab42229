/*
 * Checks how a data object matches a requested format against those it offers, renders the data on
 * demand, and lists its formats through an enumerator. GetData first looks for a matching offer
 * and only then calls the overridable RenderData, whose result or exception decides the returned
 * code. The enumerator keeps a position of its own and outlives the caller's reference to the
 * object.
 */
#include "platform/gui/DataObject.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "tests/gui/FormatEtcOf.h"

namespace qm {
namespace {

using test::Format;

// Renders a fixed text for every offered format, counting its renderings.
class TextObject : public TDataObject {
public:
  using TDataObject::TDataObject;
  int renders = 0;
  bool fail = false;

protected:
  HRESULT RenderData(const TFormatEtc&, TStgMedium& medium) override {
    // Counted before the throw, so failed renderings count too.
    ++renders;
    if (fail) throw std::runtime_error("render failed");
    medium.Tymed = TYMED_HGLOBAL;
    medium.Global = "text";
    return S_OK;
  }
};

TEST(FormatMatching, NumberAndAspectMustBeEqualAndTheMediaMustShareAKind) {
  struct Row {
    const char* name;
    TFormatEtc offered, asked;
    bool same;
  } rows[] = {
      {"identical", Format(CF_TEXT, TYMED_HGLOBAL), Format(CF_TEXT, TYMED_HGLOBAL), true},
      {"one kind in common", Format(CF_TEXT, TYMED_HGLOBAL | TYMED_ISTREAM), Format(CF_TEXT, TYMED_ISTREAM), true},
      {"other number", Format(CF_TEXT, TYMED_HGLOBAL), Format(CF_UNICODETEXT, TYMED_HGLOBAL), false},
      {"other aspect", Format(CF_TEXT, TYMED_HGLOBAL), Format(CF_TEXT, TYMED_HGLOBAL, 2), false},
      {"memory asked, stream offered", Format(0xC000, TYMED_ISTREAM), Format(0xC000, TYMED_HGLOBAL), false},
      {"index is not compared", Format(CF_TEXT, TYMED_HGLOBAL), TFormatEtc{CF_TEXT, DVASPECT_CONTENT, 3, TYMED_HGLOBAL},
       true},
  };
  // One shared medium bit is enough, as with HGLOBAL|ISTREAM against ISTREAM; an index of 3
  // changes nothing.
  for (const Row& row : rows) EXPECT_EQ(SameFormatEtc(row.offered, row.asked), row.same) << row.name;
}

TEST(DataObject, AnObjectWithoutFormatsKnowsNothing) {
  auto object = std::make_shared<TextObject>();
  TStgMedium medium;
  // Without formats the query and the fetch give different codes, and RenderData is not reached.
  EXPECT_EQ(object->QueryGetData(Format(CF_TEXT, TYMED_HGLOBAL)), E_NOTIMPL);
  EXPECT_EQ(object->GetData(Format(CF_TEXT, TYMED_HGLOBAL), medium), DV_E_FORMATETC);
  EXPECT_EQ(object->renders, 0);
}

TEST(DataObject, OnlyOfferedFormatsAreRenderedAndFailuresComeBackAsUnexpected) {
  auto object = std::make_shared<TextObject>(std::vector{Format(CF_TEXT, TYMED_HGLOBAL)});
  TStgMedium medium;
  // Old contents must be gone even when the format is refused.
  medium.Global = "stale";
  EXPECT_EQ(object->GetData(Format(CF_UNICODETEXT, TYMED_HGLOBAL), medium), DV_E_FORMATETC);
  EXPECT_TRUE(medium.Global.empty());
  EXPECT_EQ(object->GetData(Format(CF_TEXT, TYMED_HGLOBAL), medium), S_OK);
  EXPECT_EQ(medium.Bytes(), "text");
  object->fail = true;
  // The medium still holds "text" from the last call, and RenderData throws before touching it,
  // yet it must come back as TYMED_NULL.
  EXPECT_EQ(object->GetData(Format(CF_TEXT, TYMED_HGLOBAL), medium), E_UNEXPECTED);
  EXPECT_EQ(medium.Tymed, TYMED_NULL);
  // The base class offers the format but has no rendering of its own.
  auto plain = std::make_shared<TDataObject>(std::vector{Format(CF_TEXT, TYMED_HGLOBAL)});
  EXPECT_EQ(plain->GetData(Format(CF_TEXT, TYMED_HGLOBAL), medium), E_NOTIMPL);
}

TEST(EnumFormatEtc, WalksTheOfferedFormatsAndKeepsTheObjectAlive) {
  auto object = std::make_shared<TDataObject>(std::vector{Format(1, TYMED_HGLOBAL), Format(2, TYMED_HGLOBAL),
                                                          Format(3, TYMED_HGLOBAL)});
  std::unique_ptr<TEnumFormatEtc> walker = object->EnumFormatEtc();
  // Drops the test's only reference; the walker must still work.
  object.reset();
  std::array<TFormatEtc, 5> out{};
  uint32_t fetched = 0;
  EXPECT_EQ(walker->Next(std::span(out).first(1), &fetched), S_OK);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(out[0].Format, 1);
  // The clone starts at the current position, format 2, and then moves independently.
  std::unique_ptr<TEnumFormatEtc> copy = walker->Clone();
  // Five asked, two left: formats 2 and 3 are delivered, and S_FALSE reports the shortfall.
  EXPECT_EQ(walker->Next(out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(out[1].Format, 3);
  EXPECT_EQ(copy->Next(std::span(out).first(1), &fetched), S_OK);
  EXPECT_EQ(out[0].Format, 2);
  // Only format 3 is left, so skipping five stops at the end and the next fetch yields nothing.
  EXPECT_EQ(copy->Skip(5), S_FALSE);
  EXPECT_EQ(copy->Next(out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  copy->Reset();
  // Skipping exactly all three still counts as success.
  EXPECT_EQ(copy->Skip(3), S_OK);
}

}  // namespace
}  // namespace qm
