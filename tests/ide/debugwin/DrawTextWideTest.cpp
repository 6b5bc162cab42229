// Wide text drawing on a device where every character is 10 pixels wide and lines 16 high.
#include "ide/debugwin/DrawTextWide.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "platform/gui/Canvas.h"

namespace qm {
namespace {

// Records the calls of the drawing code instead of painting, so a test can compare texts,
// positions and underlines exactly. Of the clip rectangle only its presence is kept.
class DrawTextFixedDevice : public TWideTextDevice {
public:
  int CharWidth(std::u16string_view) override {
    // Counts calls, not characters; ALongValueIsMeasuredOnlyAsFarAsItShows sets a bound on it.
    ++measured;
    return 10;
  }
  int LineHeight() override { return 16; }
  void TextOut(int x, int y, std::u16string_view text, const QRect* clip) override {
    outs.push_back({x, y, std::u16string(text), clip != nullptr});
  }
  void Underline(int left, int right, int y, const QRect*) override { underlines.push_back({left, right, y}); }

  struct Out {
    int x, y;
    std::u16string text;
    bool clipped;
    bool operator==(const Out&) const = default;
  };
  struct Line {
    int left, right, y;
    bool operator==(const Line&) const = default;
  };
  std::vector<Out> outs;
  std::vector<Line> underlines;
  int measured = 0;
};

std::vector<std::u16string> Texts(const DrawTextFixedDevice& device) {
  std::vector<std::u16string> texts;
  for (const auto& out : device.outs) texts.push_back(out.text);
  return texts;
}

// Each row measures one line from offset 0. Count and Extent cover what is drawn, while Next also
// passes over the line end or the dropped blank.
TEST(DrawTextWideLines, LineEndsAndWordBreaks) {
  DrawTextFixedDevice device;
  struct Case {
    const char* name;
    std::u16string text;
    TWideLineOptions options;
    size_t count;
    int extent;
    // The length of the line end: 2 for CR LF, 1 for a lone CR or LF, 0 if the line stops for
    // another reason. LF CR gives 1, so its CR is left for the next line.
    int endKind;
    size_t next;
  };
  const TWideLineOptions wide{1000, false, false, true, false};
  // 45 pixels hold four characters of 10; a fifth would reach 50. In "ab cd ef" the line goes back
  // to the blank at index 2: two characters, 20 pixels, next line at 3. In "abcd efg" the crossing
  // character is itself the blank, so all four letters stay and the next line starts at 5.
  const TWideLineOptions wrap{45, true, false, true, false};
  // Differs from wrap only where there is no blank to go back to: it cuts after the last character
  // that fits, whereas wrap lets the word run on to 80 pixels.
  const TWideLineOptions anywhere{45, true, true, true, false};
  const Case cases[] = {
      {"CR LF: kind 2", u"a\r\nb", wide, 1, 10, 2, 3},
      {"CR: kind 1", u"a\rb", wide, 1, 10, 1, 2},
      {"LF: kind 1", u"a\nb", wide, 1, 10, 1, 2},
      {"LF CR: kind 1", u"a\n\rb", wide, 1, 10, 1, 2},
      {"end of text", u"abc", wide, 3, 30, 0, 3},
      {"break at the last blank", u"ab cd ef", wrap, 2, 20, 0, 3},
      {"the crossing blank is dropped", u"abcd efg", wrap, 4, 40, 0, 5},
      {"no blank: no break", u"abcdefgh", wrap, 8, 80, 0, 8},
      {"no blank: break anywhere", u"abcdefgh", anywhere, 4, 40, 0, 4},
      {"blank before break anywhere", u"ab cdefgh", anywhere, 2, 20, 0, 3},
      {"a line end inside the width", u"ab\r\ncd ef", wrap, 2, 20, 2, 4},
      {"single line: CR is a character", u"a\rb", TWideLineOptions{1000, false, false, false, false}, 3, 30, 0, 3},
  };
  for (const Case& c : cases) {
    std::vector<int> widths;
    const TWideLine line = MeasureWideLine(device, c.text, 0, c.options, &widths);
    EXPECT_EQ(line.Count, c.count) << c.name;
    EXPECT_EQ(line.Extent, c.extent) << c.name;
    EXPECT_EQ(line.EndKind, c.endKind) << c.name;
    EXPECT_EQ(line.Next, c.next) << c.name;
    EXPECT_EQ(widths.size(), c.count) << c.name;
  }
}

struct DrawCase {
  const char* name;
  std::u16string text;
  uint32_t flags;
  QRect rect;
  std::vector<std::u16string> drawn;
  QPoint firstAt;
};

TEST(DrawTextWideDraw, PrefixesEllipsesAndPlacement) {
  const QRect box(100, 50, 60, 40);  // six characters, two and a half lines
  const DrawCase cases[] = {
      {"plain", u"abc", 0, box, {u"abc"}, {100, 50}},
      {"centred", u"abc", DT_CENTER, box, {u"abc"}, {115, 50}},
      {"right", u"abc", DT_RIGHT, box, {u"abc"}, {130, 50}},
      {"single line, vertically centred", u"abc", DT_SINGLELINE | DT_VCENTER, box, {u"abc"}, {100, 62}},
      {"single line, bottom", u"abc", DT_SINGLELINE | DT_BOTTOM, box, {u"abc"}, {100, 74}},
      {"vertical centring needs a single line", u"abc", DT_VCENTER, box, {u"abc"}, {100, 50}},
      {"lines", u"ab\r\ncd\ref", 0, QRect(0, 0, 60, 100), {u"ab", u"cd", u"ef"}, {0, 0}},
      {"word break", u"abc def ghi", DT_WORDBREAK, QRect(0, 0, 60, 100), {u"abc", u"def", u"ghi"}, {0, 0}},
      {"prefix", u"&File", 0, box, {u"File"}, {100, 50}},
      {"double ampersand", u"a&&b", 0, box, {u"a&b"}, {100, 50}},
      {"no prefix", u"a&&b", DT_NOPREFIX, box, {u"a&&b"}, {100, 50}},
      {"end ellipsis", u"abcdefghij", DT_END_ELLIPSIS | DT_SINGLELINE, box, {u"abc..."}, {100, 50}},
      {"end ellipsis keeps a fitting text", u"abcdef", DT_END_ELLIPSIS | DT_SINGLELINE, box, {u"abcdef"}, {100, 50}},
      {"end ellipsis keeps one character", u"abcdef", DT_END_ELLIPSIS | DT_SINGLELINE, QRect(0, 0, 20, 16),
       {u"a..."}, {0, 0}},
      {"word ellipsis at the last blank", u"ab cdefgh", DT_WORD_ELLIPSIS | DT_SINGLELINE, QRect(0, 0, 80, 16),
       {u"ab..."}, {0, 0}},
      {"word ellipsis inside a word", u"abcdefghij", DT_WORD_ELLIPSIS | DT_SINGLELINE, box, {u"abc..."}, {100, 50}},
      {"path ellipsis keeps the file name", u"/usr/lib/perl5/x.pm", DT_PATH_ELLIPSIS | DT_SINGLELINE,
       QRect(0, 0, 120, 16), {u"/usr.../x.pm"}, {0, 0}},
      {"path ellipsis without a slash", u"abcdefghij", DT_PATH_ELLIPSIS | DT_SINGLELINE, box, {u"abcdefghij"},
       {100, 50}},
      {"clipped at the bottom", u"a\nb\nc\nd", 0, box, {u"a", u"b", u"c"}, {100, 50}},
      {"edit control hides a part line", u"a\nb\nc\nd", DT_EDITCONTROL, box, {u"a", u"b"}, {100, 50}},
      {"no clip draws every line", u"a\nb\nc\nd", DT_NOCLIP, box, {u"a", u"b", u"c", u"d"}, {100, 50}},
  };
  for (const DrawCase& c : cases) {
    DrawTextFixedDevice device;
    QRect rect = c.rect;
    DrawTextWide(device, c.text, -1, rect, c.flags);
    // The four line rows start their lines at 50, 66, 82 and 98. With the bottom at 90 the third
    // shows in part, which DT_EDITCONTROL does not allow, and the fourth shows only without
    // clipping.
    EXPECT_EQ(Texts(device), c.drawn) << c.name;
    if (!device.outs.empty()) {
      EXPECT_EQ(QPoint(device.outs[0].x, device.outs[0].y), c.firstAt) << c.name;
    }
    EXPECT_EQ(rect, c.rect) << c.name << ": only the rectangle calculation changes it";
  }
}

TEST(DrawTextWideDraw, TheLastMarkedCharacterOfALineIsUnderlined) {
  DrawTextFixedDevice device;
  QRect rect(0, 0, 200, 100);
  // Each line gets one underline, for its last marker. In "abc" that is b, from 10 to 20, at y 15,
  // the lowest row of the line. In the second line the doubled ampersand is a character of its
  // own, so e is the third, from 20 to 30, at 16 + 15 = 31.
  DrawTextWide(device, u"&a&bc\n&&d&e", -1, rect, 0);
  EXPECT_EQ(Texts(device), (std::vector<std::u16string>{u"abc", u"&de"}));
  EXPECT_EQ(device.underlines, (std::vector<DrawTextFixedDevice::Line>{{10, 20, 15}, {20, 30, 31}}));

  DrawTextFixedDevice hidden;
  // The marker is still taken out of the text and only its underline is left out; DT_PREFIXONLY
  // below does the reverse.
  DrawTextWide(hidden, u"&abc", -1, rect, DT_HIDEPREFIX);
  EXPECT_EQ(Texts(hidden), (std::vector<std::u16string>{u"abc"}));
  EXPECT_TRUE(hidden.underlines.empty());

  DrawTextFixedDevice only;
  DrawTextWide(only, u"&abc", -1, rect, DT_PREFIXONLY);
  EXPECT_TRUE(only.outs.empty());
  EXPECT_EQ(only.underlines.size(), 1u);
}

TEST(DrawTextWideDraw, CalculatingTheRectangleDrawsNothing) {
  struct Case {
    const char* name;
    std::u16string text;
    uint32_t flags;
    QRect expected;
  };
  const Case cases[] = {
      {"one line", u"abcd", DT_CALCRECT, QRect(5, 7, 40, 16)},
      {"widest of the lines", u"ab\r\nabcde\nc", DT_CALCRECT, QRect(5, 7, 50, 48)},
      {"word break within the width", u"abc def ghi", DT_CALCRECT | DT_WORDBREAK, QRect(5, 7, 30, 48)},
      {"a long word widens it", u"abcdefghij", DT_CALCRECT | DT_WORDBREAK, QRect(5, 7, 100, 16)},
      {"markers are not measured", u"&a&&b", DT_CALCRECT, QRect(5, 7, 30, 16)},
      {"empty text", u"", DT_CALCRECT, QRect(5, 7, 0, 16)},
  };
  for (const Case& c : cases) {
    DrawTextFixedDevice device;
    // The corner stays and the height of 20 is replaced. The width of 60 is the limit for word
    // breaks: "abc def" needs 70, so each word gets its own line, 30 wide and 3 * 16 = 48 high in
    // all.
    QRect rect(5, 7, 60, 20);
    const int height = DrawTextWide(device, c.text, -1, rect, c.flags);
    EXPECT_EQ(rect, c.expected) << c.name;
    EXPECT_EQ(height, c.expected.height()) << c.name;
    EXPECT_TRUE(device.outs.empty()) << c.name;
  }
}

TEST(DrawTextWideDraw, ModifyStringHandsBackTheShortenedTextAsANewString) {
  DrawTextFixedDevice device;
  QRect rect(0, 0, 35, 16);
  const std::u16string caller = u"ab";
  std::u16string modified;
  // "ab" fits; a narrower rectangle makes it longer than the caller's text.
  DrawTextWide(device, caller, -1, rect, DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE, &modified);
  EXPECT_EQ(modified, u"ab");
  // One letter is kept even where the dots do not fit: the result is 40 pixels wide in a rectangle
  // of 15, and four characters against the caller's two.
  rect = QRect(0, 0, 15, 16);
  DrawTextWide(device, caller, -1, rect, DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE, &modified);
  EXPECT_EQ(modified, u"a...");
  EXPECT_EQ(caller, u"ab");
}

TEST(DrawTextWideDraw, LengthAndTheTerminatingZero) {
  DrawTextFixedDevice device;
  QRect rect(0, 0, 200, 100);
  // The length is given because the literal would otherwise end at the zero inside it. Length -1
  // stops at that zero, 2 stops after two characters, and 100 is cut to the seven there are, with
  // the zero kept as a character.
  const std::u16string text(u"abc\0def", 7);
  DrawTextWide(device, text, -1, rect, 0);
  DrawTextWide(device, text, 2, rect, 0);
  DrawTextWide(device, text, 100, rect, DT_SINGLELINE);
  EXPECT_EQ(Texts(device), (std::vector<std::u16string>{u"abc", u"ab", text}));
}

TEST(DrawTextWideDraw, ALongValueIsMeasuredOnlyAsFarAsItShows) {
  std::u16string value;
  for (int i = 0; i < 100000; ++i) value += u"item, ";
  DrawTextFixedDevice device;
  QRect rect(0, 0, 200, 16);
  DrawTextWide(device, value, -1, rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_NOPREFIX);
  ASSERT_EQ(device.outs.size(), 1u);
  // 600000 characters go in; 200 pixels show twenty, seventeen of the text and three dots.
  EXPECT_EQ(device.outs[0].text.size(), 20u);
  EXPECT_LT(device.measured, 100);
}

TEST(DrawTextWideCanvas, DrawsOnACanvas) {
  QImage image(120, 30, QImage::Format_ARGB32);
  image.fill(Qt::white);
  TCanvas canvas(image);
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(0);
  TCanvasTextDevice device(canvas, 0);
  QRect rect(2, 2, 116, 26);
  DrawTextWide(device, u"&値", -1, rect, 0);
  // The glyph depends on the font, so the test asks only for a few pixels darker than mid grey,
  // from the character or its underline.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 10);
  QRect measured(0, 0, 1000, 0);
  DrawTextWide(device, u"値値", -1, measured, DT_CALCRECT);
  EXPECT_EQ(measured.height(), canvas.GetTextMetrics().Height);
  EXPECT_EQ(measured.width(), canvas.TextWidth(u"値値"));
}

}  // namespace
}  // namespace qm
