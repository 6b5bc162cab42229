// Wide text drawing: lines are measured one character at a time, shortened, placed and drawn.
#include "ide/debugwin/DrawTextWide.h"

#include <algorithm>
#include <optional>

#include "editor/document/SurrogatePair.h"
#include "platform/gui/Canvas.h"

namespace qm {

namespace {

constexpr std::u16string_view kEllipsis = u"...";

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

// A surrogate pair counts as two units, a lone surrogate as one. At or past the end the result is
// 1, so callers with an empty text must limit it themselves.
size_t CharLength(std::u16string_view text, size_t at) {
  return at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}

// Adds up single characters, just as MeasureWideLine does, so widths from both can be compared.
int TextWidth(TWideTextDevice& device, std::u16string_view text) {
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharLength(text, at);
    width += device.CharWidth(text.substr(at, length));
    at += length;
  }
  return width;
}

// The characters of text from its start that fit into width (whole characters).
size_t FitCount(TWideTextDevice& device, std::u16string_view text, int width) {
  int extent = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharLength(text, at);
    extent += device.CharWidth(text.substr(at, length));
    // An exact fit still counts. With characters 8 wide and width 20, the extents 8, 16, 24 give
    // 2; a negative width gives 0.
    if (extent > width) return at;
    at += length;
  }
  return text.size();
}

// The text without its "&" markers, and the position of each marked character.
struct TPrefixed {
  std::u16string Text;
  std::vector<size_t> Marked;
};

// "&File && &Edit" becomes "File & Edit" with 0 and 7 marked: a doubled "&" stands for itself,
// unmarked.
TPrefixed StripPrefixes(std::u16string_view text) {
  TPrefixed result;
  result.Text.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != u'&') {
      result.Text += text[at];
      continue;
    }
    // A lone "&" at the very end marks nothing and is dropped.
    if (at + 1 >= text.size()) break;
    ++at;
    if (text[at] != u'&') result.Marked.push_back(result.Text.size());
    result.Text += text[at];
  }
  return result;
}

enum class TEllipsis { None, End, Word, Path };

// The line shortened to width by the ellipsis, or nothing when it fits as it is.
std::optional<std::u16string> Shorten(TWideTextDevice& device, std::u16string_view line, int lineWidth, int width,
                                      TEllipsis kind) {
  if (kind == TEllipsis::None || lineWidth <= width) return std::nullopt;
  const int ellipsisWidth = TextWidth(device, kEllipsis);
  if (kind == TEllipsis::Path) {
    const size_t slash = line.find_last_of(u"/\\");
    if (slash == std::u16string_view::npos) return std::nullopt;
    // The tail keeps its slash and is never cut. With characters 1 wide and width 12,
    // "C:\src\main.c" leaves 12 - 3 - 7 = 2 for the head and gives "C:...\main.c".
    const std::u16string_view tail = line.substr(slash);
    const std::u16string_view head = line.substr(0, slash);
    const size_t fit = FitCount(device, head, width - ellipsisWidth - TextWidth(device, tail));
    return std::u16string(head.substr(0, fit)) + std::u16string(kEllipsis) + std::u16string(tail);
  }
  size_t fit = FitCount(device, line, width - ellipsisWidth);
  if (kind == TEllipsis::Word) {
    // A word that does not fit is dropped whole when an earlier blank lets it.
    const size_t blank = line.substr(0, fit + 1).find_last_of(u" \t");
    if (blank != std::u16string_view::npos && blank > 0) fit = blank;
  }
  // At least one character stays, a pair whole, even if the ellipsis alone is too wide; the inner
  // minimum covers an empty line.
  fit = std::max<size_t>(fit, std::min<size_t>(CharLength(line, 0), line.size()));
  return std::u16string(line.substr(0, fit)) + std::u16string(kEllipsis);
}

// The source range stays that of the unshortened line, so that marks and the modified string can
// still be matched to the stripped text.
struct TPlacedLine {
  std::u16string Text;
  int Width = 0;
  std::optional<size_t> Underlined;  // position in Text
  size_t SourceStart = 0;            // where the line starts in the stripped text
  size_t SourceCount = 0;
  bool Shortened = false;
};

}  // namespace

int TCanvasTextDevice::CharWidth(std::u16string_view character) {
  if (character.size() == 1) return canvas_.CharExtent(character[0]).width();
  return canvas_.TextWidth(character);
}

int TCanvasTextDevice::LineHeight() { return canvas_.GetTextMetrics().Height; }

void TCanvasTextDevice::TextOut(int x, int y, std::u16string_view text, const QRect* clip) {
  canvas_.TextOut(x, y, text, {}, clip ? ETO_CLIPPED : 0, clip ? *clip : QRect());
}

void TCanvasTextDevice::Underline(int left, int right, int y, const QRect* clip) {
  QRect line(left, y, right - left, 1);
  // FillRect takes no clip, so the underline is cut to the rectangle beforehand.
  if (clip) line &= *clip;
  if (!line.isEmpty()) canvas_.FillRect(line, textColor_);
}

TWideLine MeasureWideLine(TWideTextDevice& device, std::u16string_view text, size_t start,
                          const TWideLineOptions& options, std::vector<int>* widths) {
  TWideLine line;
  int extent = 0;
  std::optional<size_t> blankAt;  // the last blank's position
  int blankExtent = 0;
  size_t at = start;
  // The count passed in is an absolute position. Going back to an earlier blank leaves surplus
  // widths, which the resize cuts off; this expects the caller's vector to be empty at the start.
  const auto finish = [&](size_t count, int width, int endKind, size_t next) {
    line.Count = count - start;
    line.Extent = width;
    line.EndKind = endKind;
    line.Next = next;
    if (widths) widths->resize(line.Count);
    return line;
  };
  while (at < text.size()) {
    const char16_t unit = text[at];
    if (options.LineEnds && (unit == u'\r' || unit == u'\n')) {
      const bool crlf = unit == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n';
      return finish(at, extent, crlf ? 2 : 1, at + (crlf ? 2 : 1));
    }
    const size_t length = CharLength(text, at);
    const int width = device.CharWidth(text.substr(at, length));
    // The first character is accepted however wide it is. Otherwise BreakAnywhere could return an
    // empty line with Next at start, and the loop in DrawTextWide would not end.
    const bool crosses = extent + width > options.MaxWidth && at > start;
    if (options.WordBreak && crosses) {
      if (IsBlank(unit)) return finish(at, extent, 0, at + 1);
      // The blank is neither counted nor carried over: "ab cd" with characters 1 wide and width 4
      // gives "ab", extent 2, and goes on at "cd". Without a blank or BreakAnywhere the word runs
      // past the width.
      if (blankAt) return finish(*blankAt, blankExtent, 0, *blankAt + 1);
      if (options.BreakAnywhere) return finish(at, extent, 0, at);
    }
    if (IsBlank(unit)) {
      blankAt = at;
      blankExtent = extent;
    }
    if (widths) {
      widths->push_back(width);
      // The second half of a pair gets width 0, which keeps one entry per UTF-16 unit.
      if (length == 2) widths->push_back(0);
    }
    extent += width;
    at += length;
    // The extent then ends just past MaxWidth and is not the line's full width, but it still tells
    // Shorten that the line does not fit.
    if (options.StopPastWidth && !options.WordBreak && extent > options.MaxWidth) {
      // The rest of the line is not shown: skip it unmeasured.
      size_t end = at;
      while (end < text.size() && !(options.LineEnds && (text[end] == u'\r' || text[end] == u'\n'))) ++end;
      if (end == text.size()) return finish(end, extent, 0, end);
      const bool crlf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
      return finish(end, extent, crlf ? 2 : 1, end + (crlf ? 2 : 1));
    }
  }
  return finish(at, extent, 0, at);
}

int DrawTextWide(TWideTextDevice& device, std::u16string_view text, int32_t length, QRect& rect, uint32_t flags,
                 std::u16string* modified) {
  // A negative length means the text ends at its first zero character, or at its end if there is
  // none.
  if (length < 0) {
    const size_t zero = text.find(u'\0');
    if (zero != std::u16string_view::npos) text = text.substr(0, zero);
  } else {
    text = text.substr(0, std::min(text.size(), static_cast<size_t>(length)));
  }
  const bool calcRect = flags & DT_CALCRECT;
  const bool singleLine = flags & DT_SINGLELINE;
  const bool clip = !(flags & DT_NOCLIP) && !calcRect;
  const TPrefixed prefixed = flags & DT_NOPREFIX ? TPrefixed{std::u16string(text), {}} : StripPrefixes(text);
  const std::u16string_view plain = prefixed.Text;
  const int lineHeight = device.LineHeight();
  const int width = rect.width();

  TWideLineOptions options;
  options.MaxWidth = width;
  options.WordBreak = (flags & DT_WORDBREAK) && !singleLine;
  options.BreakAnywhere = flags & DT_EDITCONTROL;
  options.LineEnds = !singleLine;
  const bool shortens = flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
  // A clipped or shortened line needs no measuring past the rectangle, unless its tail is kept.
  options.StopPastWidth = !calcRect && !(flags & DT_PATH_ELLIPSIS) && (clip || shortens);

  std::vector<TPlacedLine> lines;
  size_t at = 0;
  int height = 0;
  // The body runs at least once, so an empty text still has the height of one line.
  do {
    const TWideLine measured = MeasureWideLine(device, plain, at, options);
    TPlacedLine line;
    line.SourceStart = at;
    line.SourceCount = measured.Count;
    line.Text = std::u16string(plain.substr(at, measured.Count));
    line.Width = measured.Extent;
    at = measured.Next;
    height += lineHeight;
    // With height 30 and lines of 16, clipping ends after the second, partly visible line;
    // DT_EDITCONTROL ends after the first, since 32 exceeds 30.
    const bool last = at >= plain.size() || (clip && !(flags & DT_EDITCONTROL) && height >= rect.height()) ||
                      (clip && (flags & DT_EDITCONTROL) && height + lineHeight > rect.height());
    TEllipsis kind = TEllipsis::None;
    // The end ellipsis wins over the others and applies to each line, the word ellipsis to the
    // last line alone.
    if (flags & DT_END_ELLIPSIS)
      kind = TEllipsis::End;
    else if ((flags & DT_WORD_ELLIPSIS) && last)
      kind = TEllipsis::Word;
    else if (flags & DT_PATH_ELLIPSIS)
      kind = TEllipsis::Path;
    if (std::optional<std::u16string> shortened = Shorten(device, line.Text, line.Width, width, kind)) {
      line.Text = std::move(*shortened);
      line.Width = TextWidth(device, line.Text);
      line.Shortened = true;
    }
    // Marks count in the stripped text and are turned into positions in the line; those past a
    // shortened line's end are dropped, and of several the last wins.
    for (size_t marked : prefixed.Marked)
      if (marked >= line.SourceStart && marked < line.SourceStart + line.SourceCount &&
          marked - line.SourceStart < line.Text.size())
        line.Underlined = marked - line.SourceStart;
    lines.push_back(std::move(line));
    if (last && at < plain.size() && clip) break;
  } while (at < plain.size());

  int widest = 0;
  for (const TPlacedLine& line : lines) widest = std::max(widest, line.Width);
  int top = rect.top();
  if (singleLine && (flags & DT_VCENTER)) top = rect.top() + (rect.height() - lineHeight) / 2;
  // Tested after DT_VCENTER, so DT_BOTTOM wins if both are set. QRect::bottom() is the last row
  // inside, hence the + 1.
  if (singleLine && (flags & DT_BOTTOM)) top = rect.bottom() + 1 - lineHeight;

  if (modified && (flags & DT_MODIFYSTRING)) {
    std::u16string result;
    size_t copied = 0;
    // Stretches between shortened lines, line ends included, are copied as they are. The source is
    // the stripped text, so the "&" markers do not come back.
    for (const TPlacedLine& line : lines) {
      if (!line.Shortened) continue;
      result.append(plain.substr(copied, line.SourceStart - copied));
      result.append(line.Text);
      copied = line.SourceStart + line.SourceCount;
    }
    result.append(plain.substr(std::min(copied, plain.size())));
    *modified = std::move(result);
  }

  // Only measuring was asked for: left and top stay, width and height are set, and nothing is
  // drawn.
  if (calcRect) {
    rect.setWidth(widest);
    rect.setHeight(lineHeight * static_cast<int>(lines.size()));
    return rect.height();
  }
  const QRect* clipRect = clip ? &rect : nullptr;
  int y = top;
  for (const TPlacedLine& line : lines) {
    int x = rect.left();
    if (flags & DT_CENTER) x += (width - line.Width) / 2;
    if (flags & DT_RIGHT) x = rect.right() + 1 - line.Width;
    // DT_PREFIXONLY leaves out the text but keeps the underline; DT_HIDEPREFIX below does the
    // reverse.
    if (!(flags & DT_PREFIXONLY)) device.TextOut(x, y, line.Text, clipRect);
    if (line.Underlined && !(flags & DT_HIDEPREFIX)) {
      const std::u16string_view before = std::u16string_view(line.Text).substr(0, *line.Underlined);
      const int left = x + TextWidth(device, before);
      const int right = left + TextWidth(device, std::u16string_view(line.Text).substr(*line.Underlined,
                                                                                  CharLength(line.Text, *line.Underlined)));
      device.Underline(left, right, y + lineHeight - 1, clipRect);
    }
    y += lineHeight;
  }
  // Counted from the rectangle's top, so an offset is included: one line of 16 centred in height
  // 40 starts at 12 and returns 28.
  return y - rect.top();
}

}  // namespace qm
