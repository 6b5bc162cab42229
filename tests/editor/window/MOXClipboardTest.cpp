/*
 * Follows copied text through the byte layouts, the data objects, the drop target and the
 * clipboard. The encoders turn stream or box text into bytes, and a TMOXClipboardDataObject serves
 * them in its own format or renders them as Unicode or plain text. Stream and box copies each
 * refuse the other's private format, so a paste can tell them apart. A drag's data object holds no
 * text and asks its renderers when data is wanted.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "editor/window/MOXClipFormats.h"
#include "editor/window/MOXClipText.h"
#include "editor/window/MOXClipboardDataObject.h"
#include "editor/window/MOXDataObject.h"
#include "editor/window/MOXDropTarget.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/DataObjectMime.h"
#include "platform/gui/KeyState.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {
namespace {

using Rows = std::vector<std::u16string>;

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  // Taking ints allows values such as 0xFF in the lists, and appending byte by byte keeps the
  // zeros inside the string.
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

std::shared_ptr<TDataObject> PlaneCopy(std::u16string_view text) {
  // The flag says whether the bytes are box text: false here, true in BoxCopy.
  return std::make_shared<TMOXClipboardDataObject>(std::make_shared<TMemoryStream>(EncodePlaneText(text)), false);
}

std::shared_ptr<TDataObject> BoxCopy(const Rows& rows) {
  return std::make_shared<TMOXClipboardDataObject>(std::make_shared<TMemoryStream>(EncodeRectText(rows)), true);
}

std::string Render(TDataObject& object, const TFormatEtc& format) {
  TStgMedium medium;
  EXPECT_EQ(object.GetData(format, medium), S_OK);
  // Bytes() reads the medium whether the data came as a global block or as a stream.
  return medium.Bytes();
}

TEST(BoxText, ThreeRowsHaveTheirTwentyTwoBytes) {
  const std::string bytes = EncodeRectText({u"ab", u"", u"c"});
  // A four-byte row count leads, then each row has a four-byte length in UTF-16 units and its
  // units, low byte first: 4 + (4 + 4) + (4 + 0) + (4 + 2) = 22 bytes.
  EXPECT_EQ(bytes, Bytes({3, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0, 1, 0, 0, 0, 'c', 0}));
  EXPECT_EQ(DecodeRectText(bytes), (Rows{u"ab", u"", u"c"}));
  // A count of zero is valid and gives an empty list, which is not the same as the nullopt of a
  // malformed stream.
  EXPECT_EQ(DecodeRectText(Bytes({0, 0, 0, 0})), Rows{});
}

TEST(BoxText, AStreamThatDoesNotFitItsCountsGivesNothing) {
  // Every count has to be held against the bytes that are left. The count 0x40000000 asks for
  // 1073741824 rows of at least four bytes each, with only four bytes remaining, and a length of
  // 0xFFFFFFFF no longer fits 32 bits once doubled to bytes.
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"shorter than the count", Bytes({1, 0, 0})},
      {"a count of a billion rows in eight bytes", Bytes({0, 0, 0, 0x40, 0, 0, 0, 0})},
      {"the largest count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
      {"a row longer than the data", Bytes({1, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0})},
      {"a row length that overflows when doubled", Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0})},
      {"the second row's length cut off", Bytes({2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 1, 0})},
  };
  for (const Row& row : rows) EXPECT_EQ(DecodeRectText(row.bytes), std::nullopt) << row.name;
  // Bytes after the last row are not the layout's business.
  EXPECT_EQ(DecodeRectText(Bytes({1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 9, 9})), Rows{u"a"});
}

TEST(ClipboardDataObject, AStreamCopyRendersUnicodeAndPlainTextWithTheirTerminators) {
  auto copy = PlaneCopy(u"abc");
  // Three units and a zero unit make eight bytes. Empty text still renders its terminator, as the
  // check after next shows.
  EXPECT_EQ(Render(*copy, MakeUnicodeTextFormatEtc()), Bytes({'a', 0, 'b', 0, 'c', 0, 0, 0}));
  EXPECT_EQ(Render(*copy, MakeAnsiTextFormatEtc()), Bytes({'a', 'b', 'c', 0}));
  EXPECT_EQ(Render(*PlaneCopy(u""), MakeUnicodeTextFormatEtc()), Bytes({0, 0}));
  EXPECT_EQ(Render(*PlaneCopy(u"漢字"), MakeAnsiTextFormatEtc()), std::string("漢字") + '\0');
  EXPECT_EQ(copy->QueryGetData(MakeRectTextFormatEtc()), DV_E_FORMATETC);
}

TEST(ClipboardDataObject, TheStreamFormatHandsOutTheDataStreamItselfRewound) {
  auto stream = std::make_shared<TMemoryStream>(EncodePlaneText(u"xyz"));
  // Moves the stream into its middle, so that the position 0 at the end proves GetData rewound it.
  // The medium shares this very stream and with it the position.
  stream->SetPosition(4);
  TMOXClipboardDataObject copy(stream, false);
  TStgMedium medium;
  ASSERT_EQ(copy.GetData(MakePlaneTextFormatEtc(), medium), S_OK);
  EXPECT_EQ(medium.Tymed, TYMED_ISTREAM);
  EXPECT_EQ(medium.Stream, stream);
  EXPECT_EQ(stream->GetPosition(), 0);
}

TEST(ClipboardDataObject, ABoxCopyGivesOtherProgramsItsRowsAsLines) {
  auto copy = BoxCopy({u"ab", u"", u"c"});
  EXPECT_EQ(copy->QueryGetData(MakePlaneTextFormatEtc()), DV_E_FORMATETC);
  EXPECT_EQ(DecodeRectText(Render(*copy, MakeRectTextFormatEtc())), (Rows{u"ab", u"", u"c"}));
  // Rows are joined by a line feed with none after the last, and the empty row keeps its place as
  // an empty line.
  EXPECT_EQ(Render(*copy, MakeUnicodeTextFormatEtc()), UnicodeTextBlock(u"ab\n\nc"));
  EXPECT_EQ(Render(*copy, MakeAnsiTextFormatEtc()), std::string("ab\n\nc") + '\0');
}

TEST(DragDataObject, TheControllersRenderersServeEachKindOfMedium) {
  TMOXDataObject drag;
  TStgMedium medium;
  // Until a renderer is set there is nothing to deliver, and GetData answers with this error.
  EXPECT_EQ(drag.GetData(MakeUnicodeTextFormatEtc(), medium), STG_E_MEDIUMFULL);
  struct Renderers {
    std::vector<uint16_t> global, stream;
    void Global(uint16_t format, TStgMedium& m) {
      global.push_back(format);
      m.Global = "g";
    }
    void Stream(uint16_t format, TStgMedium& m) {
      stream.push_back(format);
      m.Stream = std::make_shared<TMemoryStream>(std::string("s"));
    }
  } renderers;
  drag.OnRenderGlobal = TMOXDataObject::TRenderer::Of<&Renderers::Global>(&renderers);
  drag.OnRenderStream = TMOXDataObject::TRenderer::Of<&Renderers::Stream>(&renderers);
  EXPECT_EQ(Render(drag, MakeAnsiTextFormatEtc()), "g");
  EXPECT_EQ(Render(drag, MakePlaneTextFormatEtc()), "s");
  // The medium of the requested format picks the renderer: plain text went to the global one, the
  // stream format to the other, once each.
  EXPECT_EQ(renderers.global, std::vector<uint16_t>{CF_TEXT});
  EXPECT_EQ(renderers.stream, std::vector<uint16_t>{PlaneTextFormat()});
}

TEST(PaneDropTarget, CtrlCopiesAndAnythingElseMovesWhateverTheSourceOffers) {
  TMOXDropTarget target;
  // The effect goes in as what the source offers and comes out as the choice. Even a source
  // offering only a move gets a copy under Ctrl.
  for (uint32_t offered : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK}) {
    uint32_t effect = offered;
    target.DragEnter(PlaneCopy(u"x"), MK_LBUTTON | MK_CONTROL, QPoint(), effect);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    // DragEnter has overwritten the variable, so the offer is put back before DragOver is tried.
    effect = offered;
    target.DragOver(MK_LBUTTON | MK_SHIFT, QPoint(), effect);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
  }
  // Box text alone, or files, are refused.
  auto boxOnly = std::make_shared<TDataObject>(std::vector{MakeRectTextFormatEtc()});
  uint32_t effect = DROPEFFECT_COPY;
  // Ctrl and an offered copy would otherwise give a copy, so the refusal can only come from the
  // format.
  target.DragEnter(boxOnly, MK_CONTROL, QPoint(), effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
}

TEST(EditorClipboard, StreamAndBoxTextRoundTripThroughTheClipboard) {
  OleSetClipboard(PlaneCopy(u"一行目\r\n二行目"));
  std::shared_ptr<TDataObject> pasted = OleGetClipboard();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(DecodePlaneText(Render(*pasted, MakePlaneTextFormatEtc())), u"一行目\r\n二行目");

  // As another instance of the program sees it: only the rendered MIME data.
  OleSetClipboard(BoxCopy({u"ab", u"漢"}));
  OleFlushClipboard();
  pasted = OleGetClipboard();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->QueryGetData(MakePlaneTextFormatEtc()), DV_E_FORMATETC);
  EXPECT_EQ(DecodeRectText(Render(*pasted, MakeRectTextFormatEtc())), (Rows{u"ab", u"漢"}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"ab\n漢"));
  // The clipboard outlives the test, so the box copy is taken off it again.
  OleSetClipboard(nullptr);
}

}  // namespace
}  // namespace qm
