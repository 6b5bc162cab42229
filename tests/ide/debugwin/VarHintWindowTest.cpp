// The variable cache, the value a variable hint asks for, and the hint window's size and pixels.
#include "ide/debugwin/VarHintWindow.h"

#include <gtest/gtest.h>

#include <QImage>

#include "debug/session/VarCache.h"
#include "debug/session/WatchList.h"
#include "ide/debugwin/DrawTextWide.h"
#include "ide/debugwin/VariableHint.h"
#include "ide/debugwin/WatchImages.h"
#include "ide/windows/WatchValueText.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/HintInfo.h"

namespace qm {
namespace {

// A quick watch answered "not available" (no session), then given the scalar value.
TQuickWatch& Answered(TWatchList& list, const std::u16string& name, TCharCode code, std::string_view scalar) {
  // The list has one quick watch, which each call uses again, so a returned reference shows the
  // latest question. The cache has to copy what it needs before the next call.
  TQuickWatch& watch = list.QuickWatch();
  watch.Evaluate(name, code, TCharCode::ccUTF8);
  // With an empty scalar the watch keeps its "not available" answer. A scalar starts with a comma
  // that is not part of the value: ",one" is shown as "one".
  if (!scalar.empty()) watch.SetResult(TWatchResultState::Scalar, scalar);
  return watch;
}

TEST(VarCacheTest, FindsANameOnlyInTheCodeItWasAskedIn) {
  TWatchList list;
  TVarCache cache;
  // This reference is read again after the second Add and refilled by Update, so the cache must
  // not move its items when it grows.
  TVarCacheItem& first = cache.Add(Answered(list, u"$a", TCharCode::ccSJIS, ",one"));
  cache.Add(Answered(list, u"$a", TCharCode::ccEUCJP, ",two"));
  EXPECT_EQ(first.Name, u"$a");
  EXPECT_EQ(first.Code, TCharCode::ccSJIS);
  EXPECT_EQ(first.State, TWatchResultState::Scalar);
  EXPECT_EQ(first.DisplayText, u"one");
  EXPECT_EQ(cache.TryGet(u"$a", TCharCode::ccSJIS), &first);
  ASSERT_NE(cache.TryGet(u"$a", TCharCode::ccEUCJP), nullptr);
  EXPECT_EQ(cache.TryGet(u"$a", TCharCode::ccEUCJP)->DisplayText, u"two");
  EXPECT_EQ(cache.TryGet(u"$a", TCharCode::ccUTF8), nullptr) << "same name in another code";
  EXPECT_EQ(cache.TryGet(u"$A", TCharCode::ccSJIS), nullptr) << "names compare exactly";

  TQuickWatch& array = list.QuickWatch();
  array.Evaluate(u"@b", TCharCode::ccSJIS, TCharCode::ccUTF8);
  // Each item is a 4-byte little-endian length and its bytes: 4 + 1 for "x" and 4 + 2 for "yz"
  // make 11. The size is given because the zeros would otherwise end the string.
  array.SetResult(TWatchResultState::Array, std::string("\x01\0\0\0x\x02\0\0\0yz", 11));
  TVarCache::Update(array, first);
  EXPECT_EQ(first.State, TWatchResultState::Array);
  EXPECT_EQ(first.ResultLines, (std::vector<std::u16string>{u"x", u"yz"}));
  EXPECT_EQ(first.Name, u"$a") << "an update refills the value only";

  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.TryGet(u"$a", TCharCode::ccSJIS), nullptr);
}

TEST(VariableHintTest, AValueIsAskedOnceAndThenTakenFromTheCache) {
  TWatchList list;
  TVarCache cache;
  THintInfo info;
  // No session: the debugger's answer is "not available", which the hint shows too.
  ASSERT_TRUE(PrepareVariableHint(u"$name", TCharCode::ccUnknown, cache, list.QuickWatch(), info));
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.TryGet(u"$name", TCharCode::ccUnknown)->State, TWatchResultState::NotAvailable);
  EXPECT_EQ(info.HintStr, "x");
  ASSERT_TRUE(info.HintWindowClass);
  // HintWindowClass is a factory; the window it makes here lives only until the end of the
  // statement.
  EXPECT_TRUE(dynamic_cast<TVarHintWindow*>(info.HintWindowClass().get()));

  // Points the quick watch at another expression. If the second hint asked the debugger again, the
  // expression would turn back to $name and the check below would show it.
  list.QuickWatch().Evaluate(u"$other", TCharCode::ccUnknown);
  THintInfo again;
  ASSERT_TRUE(PrepareVariableHint(u"$name", TCharCode::ccUnknown, cache, list.QuickWatch(), again));
  EXPECT_EQ(list.QuickWatch().Expression(), u"$other") << "nothing was asked";
  EXPECT_EQ(cache.Count(), 1);
}

class VarHintWindowTest : public testing::Test {
protected:
  // The height and width of text in the window's font, as the hint measures it.
  QSize Measured(const TVarHintWindow& window, std::u16string_view text) {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(scratch);
    canvas.SetFont(window.font());
    TCanvasTextDevice device(canvas, 0);
    // 10000 pixels is wide enough to keep the test's texts on one line in spite of DT_WORDBREAK.
    QRect rect(0, 0, 10000, 0);
    DrawTextWide(device, text, -1, rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return rect.size();
  }
  static int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    // QRect's bottom and right are the last pixels inside the area, hence the inclusive ends.
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 100;
    return dark;
  }
};

TEST_F(VarHintWindowTest, AValueShowsUnderTheNameWithThePictureOfItsKind) {
  TWatchList list;
  TVarCache cache;
  // The name and value are set before a window exists and are not handed to it; the "x" given to
  // CalcHintRect does not show up in the size.
  SetVarHint(u"$message", cache.Add(Answered(list, u"$message", TCharCode::ccUTF8, ",こんにちは、世界")));
  TFadeVarHintWindow window;
  EXPECT_TRUE(window.FadeEnabled);
  const QRect size = window.CalcHintRect(2000, "x");
  const QSize header = Measured(window, u"$message");
  const QSize value = Measured(window, u"こんにちは、世界");
  EXPECT_EQ(size.topLeft(), QPoint(0, 0));
  // The wider of the name and the value row decides. The row is the picture, 4 pixels on each side
  // of it and of the text, or 8 in all, and the value; 6 more are the margins, 3 at each side.
  EXPECT_EQ(size.width(), std::max(header.width(), kWatchImageSize + 8 + value.width()) + 6);
  // The dividing line lies 4 below the height of the name and the value starts 1 below that, which
  // is 5 of the 7 pixels; the other 2 are left at the bottom. A value lower than the picture still
  // gets the picture's height.
  EXPECT_EQ(size.height(), header.height() + std::max(value.height(), kWatchImageSize) + 7);

  // CalcHintRect only returns a size, so the window has to be given it before it is grabbed.
  window.resize(size.size());
  // RGB32 pixels are opaque, as are the values of QColor::rgb(), so the two can be compared as
  // whole numbers.
  const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int lineY = header.height() + 4;
  EXPECT_EQ(image.pixel(0, 0), ToQColor(clInfoBk).rgb()) << "the margin";
  EXPECT_EQ(image.pixel(1, 2), ToQColor(clBtnFace).rgb()) << "the header band";
  EXPECT_EQ(image.pixel(size.width() / 2, lineY), ToQColor(clBtnShadow).rgb()) << "the line under the band";
  EXPECT_EQ(image.pixel(size.width() - 1, lineY + 1), ToQColor(clInfoBk).rgb());
  const QImage& picture = WatchImage(kWatchImageScalar);
  // The picture's corner is at 3, lineY + 1; the pixel 8 in and 8 down is compared with the same
  // one of the source picture.
  EXPECT_EQ(image.pixel(3 + 8, lineY + 1 + 8), picture.pixelColor(8, 8).rgb()) << "the scalar picture";
  EXPECT_GT(DarkPixels(image, QRect(3, 3, header.width(), header.height())), 5) << "the name";
  EXPECT_GT(DarkPixels(image, QRect(3 + kWatchImageSize + 4, lineY + 1, value.width(), value.height())), 10)
      << "the value";
}

// The state's own text, as the watch window shows it, so that the hint does not come up blank.
TEST_F(VarHintWindowTest, AValueThatIsNotAvailableShowsTheNameAndThatItIsNotAvailable) {
  TWatchList list;
  TVarCache cache;
  // The empty braces make an empty scalar, so Answered leaves the watch at "not available".
  SetVarHint(u"@list", cache.Add(Answered(list, u"@list", TCharCode::ccUTF8, {})));
  TVarHintWindow window;
  EXPECT_FALSE(window.FadeEnabled);
  const QRect size = window.CalcHintRect(2000, "x");
  const QSize header = Measured(window, u"@list");
  const QSize value = Measured(window, u"(評価できません)");
  // The state's text takes the place of a value in the same layout, so the sums are those of the
  // test above.
  EXPECT_EQ(size.width(), std::max(header.width(), kWatchImageSize + 8 + value.width()) + 6);
  EXPECT_EQ(size.height(), header.height() + std::max(value.height(), kWatchImageSize) + 7);
  window.resize(size.size());
  const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int lineY = header.height() + 4;
  const QImage& picture = WatchImage(kWatchImageError);
  EXPECT_EQ(image.pixel(3 + 8, lineY + 1 + 8), picture.pixelColor(8, 8).rgb()) << "the error picture";
  EXPECT_GT(DarkPixels(image, QRect(3, 3, header.width(), header.height())), 5) << "the name";
  EXPECT_GT(DarkPixels(image, QRect(3 + kWatchImageSize + 4, lineY + 1, value.width(), value.height())), 10)
      << "the text";
}

}  // namespace
}  // namespace qm
