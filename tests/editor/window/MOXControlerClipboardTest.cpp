/*
 * Puts text on the system clipboard through the controller's clipboard class and takes it back.
 * The program's own copies return with their box flag and exact bytes, text set by others is
 * encoded as stream text, and an empty clipboard yields no value.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "editor/control/ClipTextLayout.h"
#include "editor/window/MOXControlerClipboard.h"

namespace qm {
namespace {

TEST(ControlerClipboard, OurStreamAndBoxCopiesComeBackInTheirOwnLayouts) {
  TMOXControlerClipboard clipboard;
  const TClipboardText copies[] = {
      {false, EncodePlaneText(u"ab\r\ncd")},
      {true, EncodeRectText({u"ab", u"", u"c"})},
  };
  for (const TClipboardText& copy : copies) {
    SCOPED_TRACE(copy.Box ? "box" : "stream");
    ASSERT_TRUE(clipboard.Put(copy));
    const auto taken = clipboard.Take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Box, copy.Box);
    EXPECT_EQ(taken->Bytes, copy.Bytes);
  }
}

TEST(ControlerClipboard, AnotherProgramsTextArrivesAsStreamText) {
  // The four bytes between x and y are the UTF-8 form of U+20BB7, which must arrive as the
  // surrogate pair D842 DFB7.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("x\xF0\xA0\xAE\xB7y"));
  const auto taken = TMOXControlerClipboard().Take();
  ASSERT_TRUE(taken);
  EXPECT_FALSE(taken->Box);
  EXPECT_EQ(DecodePlaneText(taken->Bytes), (std::u16string{u'x', 0xD842, 0xDFB7, u'y'}));
}

TEST(ControlerClipboard, AnEmptyClipboardOffersNothing) {
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(TMOXControlerClipboard().Take());
}

}  // namespace
}  // namespace qm
