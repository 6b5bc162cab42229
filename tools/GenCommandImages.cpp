// Draws the IDE's 16x16 pictures: one per command in the command table's order, and one per
// file kind. Run once by hand; the PNG files it writes are committed under resources/images.
//   gen_command_images <source>/resources/images
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Painter = QPainter;
using Draw = std::function<void(Painter&)>;

// Must match the sizes resources/images/CMakeLists.txt installs for the desktop.
constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The pen colour a picture starts with, and the one many of the helpers below set again when they
// finish.
const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kLine(0x90, 0x98, 0xA8);
const QColor kBlue(0x20, 0x60, 0xC0);
const QColor kGreen(0x20, 0x98, 0x30);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kYellow(0xF0, 0xC0, 0x30);
const QColor kFolder(0xE8, 0xB8, 0x48);
const QColor kBrown(0x98, 0x60, 0x28);
const QColor kGrey(0x70, 0x70, 0x70);
const QColor kPurple(0x80, 0x40, 0xA0);
const QColor kOrange(0xE0, 0x70, 0x10);

// The width and height include the border: the whole area is filled in the border colour and all
// but its outermost pixels are then covered, so a 6x4 box has a 4x2 inside. Pen and brush play no
// part and stay as they were.
void Box(Painter& p, int x, int y, int w, int h, const QColor& fill, const QColor& border) {
  p.fillRect(x, y, w, h, border);
  p.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

// A sheet of paper with a folded corner and text lines.
void Page(Painter& p, int x = 3, int y = 1, int w = 10, int h = 14, bool lines = true) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  // The far edges lie at x + w - 1 and y + h - 1, since the outline itself takes up a pixel. With
  // the defaults the sheet runs from 3,1 to 12,14 and its corner is cut from 9,1 to 12,4; the two
  // lines below complete the fold.
  const QPolygon sheet({QPoint(x, y), QPoint(x + w - 4, y), QPoint(x + w - 1, y + 3), QPoint(x + w - 1, y + h - 1),
                        QPoint(x, y + h - 1)});
  p.drawPolygon(sheet);
  p.drawLine(x + w - 4, y, x + w - 4, y + 3);
  p.drawLine(x + w - 4, y + 3, x + w - 1, y + 3);
  if (lines)
    for (int ly = y + 5; ly < y + h - 2; ly += 2) p.fillRect(x + 2, ly, w - 4, 1, kLine);
}

// The tab's top is at y + 1 and the body's at y + 2, so nothing is drawn in row y itself. The pen
// is left brown, and a caller that goes on to draw lines has to set its own.
void Folder(Painter& p, int x = 1, int y = 3, int w = 14, int h = 11, const QColor& color = kFolder) {
  p.setPen(kBrown);
  p.setBrush(color);
  p.drawPolygon(QPolygon({QPoint(x, y + 1), QPoint(x + 5, y + 1), QPoint(x + 6, y + 2), QPoint(x + w - 1, y + 2),
                          QPoint(x + w - 1, y + h - 1), QPoint(x, y + h - 1)}));
  p.drawLine(x, y + 4, x + w - 1, y + 4);
}

// All parts are derived from the side s, so that smaller disks keep their proportions. At 14 the
// label is 8x6 and the shutter 6x4; at 11 they shrink to 5x4 and 3x4.
void Floppy(Painter& p, int x = 1, int y = 1, int s = 14, const QColor& color = kBlue) {
  Box(p, x, y, s, s, color, kInk);
  p.fillRect(x + 3, y + 1, s - 6, s / 2 - 1, kPaper);
  p.fillRect(x + 4, y + s - 5, s - 8, 4, QColor(0xC0, 0xC0, 0xC0));
  p.fillRect(x + s - 7, y + s - 4, 2, 2, kInk);
}

// A paper-coloured cross one pixel larger on every side goes down first, which keeps the sign
// readable over any picture. Around 12,12 it covers 9 to 15, just reaching the last column and
// row.
void Plus(Painter& p, int cx, int cy, const QColor& color = kGreen) {
  p.fillRect(cx - 3, cy - 1, 7, 3, kPaper);
  p.fillRect(cx - 1, cy - 3, 3, 7, kPaper);
  p.fillRect(cx - 2, cy, 5, 1, color);
  p.fillRect(cx, cy - 2, 1, 5, color);
}

void Minus(Painter& p, int cx, int cy, const QColor& color = kRed) {
  p.fillRect(cx - 3, cy - 1, 7, 3, kPaper);
  p.fillRect(cx - 2, cy, 5, 1, color);
}

// s is the distance between the ends of a stroke; the pen's width and round caps come on top of
// it, so leave a margin at the picture's edge.
void Cross(Painter& p, int x, int y, int s, const QColor& color = kRed, int width = 2) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(x, y, x + s, y + s);
  p.drawLine(x + s, y, x, y + s);
  p.setPen(kInk);
}

// The stroke starts at the left, three below y, dips to y + 5 and rises to y: at 8,9 it runs
// through 8,12 and 10,14 to 14,9.
void Check(Painter& p, int x, int y, const QColor& color = kGreen) {
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygon({QPoint(x, y + 3), QPoint(x + 2, y + 5), QPoint(x + 6, y)}));
  p.setPen(kInk);
}

// A filled arrow pointing along (dx, dy), one of the four directions, its tip at x, y.
void Arrow(Painter& p, int x, int y, int dx, int dy, const QColor& color, int length = 7) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The middle of the head's base, three pixels behind the tip. Swapping dx and dy gives the
  // sideways direction for the other two corners, which holds because one of them is zero.
  const int bx = x - dx * 3, by = y - dy * 3;
  p.drawPolygon(QPolygon({QPoint(x, y), QPoint(bx + dy * 3, by + dx * 3), QPoint(bx - dy * 3, by - dx * 3)}));
  // The shaft is three pixels thick and runs back from the head's base. The smaller and larger
  // ends are picked so that the rectangle is valid in all four directions. For a tip at 15,8
  // pointing right with length 7, the base is at x 12 and the shaft covers x 8 to 12 and y 7 to 9.
  p.fillRect(QRect(QPoint(std::min(bx, bx - dx * (length - 3)) - (dy != 0), std::min(by, by - dy * (length - 3)) - (dx != 0)),
                   QPoint(std::max(bx, bx - dx * (length - 3)) + (dy != 0), std::max(by, by - dy * (length - 3)) + (dx != 0))),
             color);
  p.setPen(kInk);
}

// A round arrow over the top, ending at the left pointing down; mirrored it ends at the right.
void TurnArrow(Painter& p, bool toLeft, const QColor& color = kBlue) {
  p.save();
  if (!toLeft) {
    // Together these turn x into 16 - x, so the arrow head's tip at 4,13 moves to 12,13 and one
    // set of coordinates serves both directions.
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(color, 2));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree and run counterclockwise from the right, so the arc
  // passes over the top and stops at the upper left, where the head takes over.
  p.drawArc(QRect(4, 4, 10, 10), 0, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(QPolygon({QPoint(1, 7), QPoint(9, 7), QPoint(4, 13)}));
  // Brings back the caller's pen along with the unmirrored coordinates, so the ink pen has to be
  // set after it.
  p.restore();
  p.setPen(kInk);
}

// The handle leaves from the corner of the lens's bounding square and goes four pixels further
// both ways: with the defaults from 10,10 to 14,14, before the thickness of the pen.
void Magnifier(Painter& p, int x = 1, int y = 1, int s = 9) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(0xC8, 0xE4, 0xFF));
  p.drawEllipse(x, y, s, s);
  p.setPen(QPen(kBrown, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(x + s, y + s, x + s + 4, y + s + 4);
  p.setPen(kInk);
}

// The outline adds a pixel to the size, so s = 15 at 0,0 fills a picture's 16 pixels.
void Dot(Painter& p, int x, int y, int s, const QColor& color) {
  p.setPen(color.darker(150));
  p.setBrush(color);
  p.drawEllipse(x, y, s, s);
  p.setPen(kInk);
}

// The rings are full discs laid over each other from the outside in, each hiding the middle of the
// one before. With s = 10 they are 10, 6 and 2 wide, set in by 0, 2 and 4.
void Target(Painter& p, int x = 1, int y = 1, int s = 14) {
  Dot(p, x, y, s, kRed);
  Dot(p, x + s / 5, y + s / 5, s - 2 * (s / 5), kPaper);
  Dot(p, x + 2 * s / 5, y + 2 * s / 5, s - 4 * (s / 5), kRed);
}

// The height alone sets the triangle's size, its tip lying h / 2 + 1 to the right at half height:
// with the defaults the corners are 4,2, 11,8 and 4,14.
void Play(Painter& p, int x = 4, int y = 2, int h = 12, const QColor& color = kGreen) {
  p.setPen(color.darker(150));
  p.setBrush(color);
  p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + h / 2 + 1, y + h / 2), QPoint(x, y + h)}));
  p.setPen(kInk);
}

// The size is given in pixels, so it does not depend on the screen's resolution, and smoothing is
// off to keep the strokes crisp at this scale. The result depends on the fonts installed where the
// program is run.
void Glyph(Painter& p, const QRect& area, const QString& text, const QColor& color, int pixelSize, bool bold = true) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.setPen(color);
  p.drawText(area, Qt::AlignCenter, text);
  p.setPen(kInk);
}

void Gear(Painter& p, int cx = 8, int cy = 8, int r = 6, const QColor& color = kGrey) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (int i = 0; i < 8; ++i) {
    p.save();
    // The half pixel puts the wheel's centre in the middle of a pixel. Each tooth is drawn
    // straight up and turned into place; with r = 6 it reaches from 4 to 7 units out, so its foot
    // is hidden by the body of radius 5.
    p.translate(cx + 0.5, cy + 0.5);
    p.rotate(i * 45);
    p.drawRect(QRectF(-1.5, -r - 1, 3, 3));
    p.restore();
  }
  p.drawEllipse(QPointF(cx + 0.5, cy + 0.5), r - 1, r - 1);
  p.setBrush(kPaper);
  // Dividing by 3.0 keeps the fraction that integer division would drop for a radius not divisible
  // by three.
  p.drawEllipse(QPointF(cx + 0.5, cy + 0.5), r / 3.0, r / 3.0);
  p.setPen(kInk);
}

void Window(Painter& p, int x, int y, int w, int h, const QColor& title = kBlue) {
  Box(p, x, y, w, h, kPaper, kInk);
  p.fillRect(x + 1, y + 1, w - 2, 2, title);
}

void Eye(Painter& p, int x = 1, int y = 4) {
  QPainterPath eye;
  eye.moveTo(x, y + 4);
  // A curve goes only halfway towards its control point, so control points at y - 4 and y + 12
  // make the lids touch y and y + 8. The iris below is centred between them.
  eye.quadTo(x + 7, y - 4, x + 14, y + 4);
  eye.quadTo(x + 7, y + 12, x, y + 4);
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawPath(eye);
  Dot(p, x + 4, y + 1, 6, kBlue);
  p.fillRect(x + 6, y + 3, 2, 2, kInk);
}

void Globe(Painter& p, int x = 1, int y = 1, int s = 14) {
  p.setPen(QColor(0x10, 0x50, 0x90));
  p.setBrush(QColor(0x60, 0xA8, 0xE8));
  // One less than s, because the outline adds a pixel. The narrower ellipse inside and the line
  // across stand for a meridian and the equator.
  p.drawEllipse(x, y, s - 1, s - 1);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(x + s / 4, y, s / 2 - 1, s - 1);
  p.drawLine(x, y + s / 2, x + s - 1, y + s / 2);
  p.setPen(kInk);
}

void TabStrip(Painter& p) {
  Box(p, 1, 6, 14, 9, kPaper, kInk);
  Box(p, 1, 3, 6, 4, kPaper, kInk);
  Box(p, 7, 4, 5, 3, QColor(0xD0, 0xD0, 0xD0), kInk);
  // Removes the border between the front tab and the panel, so the two look joined. The grey tab
  // keeps its lower border and so appears to lie behind.
  p.fillRect(2, 6, 4, 1, kPaper);
}

// The name becomes part of the file name, and draw paints on a transparent 16x16 canvas; what
// falls outside is clipped.
struct Picture {
  std::string name;
  Draw draw;
};

std::vector<Picture> CommandPictures() {
  // The position in this list becomes the number in the file name, so adding or moving an entry
  // renumbers the files after it.
  return {
      {"File_New", [](Painter& p) { Page(p, 3, 1, 10, 14, false); p.fillRect(10, 0, 1, 5, kYellow); p.fillRect(8, 2, 5, 1, kYellow); }},
      {"File_NewProject", [](Painter& p) { Folder(p, 1, 4); p.fillRect(12, 0, 1, 5, kYellow); p.fillRect(10, 2, 5, 1, kYellow); }},
      {"File_Open", [](Painter& p) { Folder(p, 1, 4); Arrow(p, 12, 1, 0, -1, kGreen, 6); }},
      {"File_OpenProject", [](Painter& p) { Folder(p, 1, 4, 14, 11, QColor(0x70, 0xA0, 0xE0)); Arrow(p, 12, 1, 0, -1, kGreen, 6); }},
      {"File_Save", [](Painter& p) { Floppy(p); }},
      {"File_SaveAs", [](Painter& p) {
         // The disk is drawn at 12 instead of 14 to leave room at the lower right for the pencil,
         // whose dark point is put on last.
         Floppy(p, 0, 0, 12);
         p.setPen(QPen(kOrange, 2));
         p.drawLine(8, 14, 14, 8);
         p.fillRect(7, 14, 2, 2, kInk);
       }},
      {"File_SaveAsProject", [](Painter& p) { Floppy(p, 0, 0, 12); Folder(p, 7, 7, 9, 8); }},
      {"File_SaveAll", [](Painter& p) { Floppy(p, 0, 0, 11); Floppy(p, 5, 5, 11); }},
      {"File_Close", [](Painter& p) { Page(p, 1, 1); Cross(p, 9, 9, 5); }},
      {"File_CloseAll", [](Painter& p) { Page(p, 0, 0, 9, 12); Page(p, 3, 2, 9, 12); Cross(p, 10, 10, 5); }},
      {"File_Exit", [](Painter& p) {
         Box(p, 2, 1, 8, 14, QColor(0x50, 0x30, 0x10), kInk);
         p.fillRect(3, 2, 4, 12, kBrown);
         p.fillRect(6, 8, 1, 1, kYellow);
         // Drawn after the door, so that its shaft, starting at x 8, crosses the frame's right
         // edge at x 9 and seems to come out of it.
         Arrow(p, 15, 8, 1, 0, kRed, 7);
       }},
      {"Edit_Undo", [](Painter& p) { TurnArrow(p, true); }},
      {"Edit_Redo", [](Painter& p) { TurnArrow(p, false); }},
      {"Edit_Cut", [](Painter& p) {
         p.setPen(QPen(kGrey, 1));
         p.drawLine(5, 1, 9, 9);
         p.drawLine(10, 1, 6, 9);
         p.setPen(QPen(kRed, 1));
         // Without a brush the two handles stay open rings.
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(2, 9, 4, 5);
         p.drawEllipse(9, 9, 4, 5);
       }},
      {"Edit_Copy", [](Painter& p) { Page(p, 1, 0, 9, 12); Page(p, 6, 4, 9, 12); }},
      {"Edit_Paste", [](Painter& p) {
         Box(p, 1, 2, 11, 13, kBrown, kInk);
         Box(p, 4, 1, 5, 3, QColor(0xC0, 0xC0, 0xC0), kInk);
         // The page comes last and hides the board's lower right part.
         Page(p, 6, 6, 9, 10);
       }},
      {"Edit_Delete", [](Painter& p) { Cross(p, 3, 3, 10, kRed, 3); }},
      {"Edit_SelectAll", [](Painter& p) {
         Page(p, 3, 1, 10, 14, false);
         // The bars are as high as the step between them, so those at 5, 7, 9 and 11 merge into
         // one solid block over rows 5 to 12.
         for (int y = 5; y < 13; y += 2) p.fillRect(4, y, 8, 2, kBlue);
       }},
      {"Edit_Indent", [](Painter& p) {
         // Lines fall at 2, 5, 8, 11 and 14. The first and last are full width; the three between
         // start at x 8, which leaves columns 0 to 6 free for the arrow.
         for (int y = 2; y < 15; y += 3) p.fillRect(y == 2 || y == 14 ? 1 : 8, y, y == 2 || y == 14 ? 14 : 7, 1, kInk);
         Arrow(p, 6, 8, 1, 0, kBlue, 6);
       }},
      {"Edit_Unindent", [](Painter& p) {
         for (int y = 2; y < 15; y += 3) p.fillRect(y == 2 || y == 14 ? 1 : 8, y, y == 2 || y == 14 ? 14 : 7, 1, kInk);
         // Here the tip is at x 1 and the shaft ends at x 7, right beside the shortened lines.
         Arrow(p, 1, 8, -1, 0, kBlue, 6);
       }},
      {"Edit_Comment", [](Painter& p) { Page(p, 1, 1, 14, 14, false); Glyph(p, QRect(1, 2, 14, 13), "#", kGreen, 12); }},
      {"Edit_Uncomment", [](Painter& p) {
         Page(p, 1, 1, 14, 14, false);
         Glyph(p, QRect(1, 2, 14, 13), "#", kGreen, 12);
         // The pen has to be set after the glyph, which leaves it at ink.
         p.setPen(QPen(kRed, 2));
         p.drawLine(3, 13, 13, 3);
       }},
      {"Find_Search", [](Painter& p) { Magnifier(p, 1, 1, 9); }},
      {"Find_FindUp", [](Painter& p) { Magnifier(p, 0, 4, 8); Arrow(p, 13, 0, 0, -1, kBlue, 7); }},
      {"Find_FindDown", [](Painter& p) { Magnifier(p, 0, 0, 8); Arrow(p, 13, 15, 0, 1, kBlue, 7); }},
      {"Find_Replace", [](Painter& p) {
         Glyph(p, QRect(0, 0, 8, 9), "A", kBlue, 9);
         Glyph(p, QRect(8, 7, 8, 9), "B", kRed, 9);
         p.setPen(kGreen);
         // These three lines form a bent arrow leading from the first letter down and across to
         // the second.
         p.drawLine(3, 10, 3, 13);
         p.drawLine(3, 13, 7, 13);
         p.drawLine(6, 12, 6, 14);
       }},
      {"Find_JmpLine", [](Painter& p) {
         Page(p, 1, 1, 14, 14, false);
         for (int y = 4; y < 14; y += 3) p.fillRect(3, y, 2, 2, kGrey);
         Arrow(p, 13, 8, 1, 0, kBlue, 7);
       }},
      {"Find_JmpHead", [](Painter& p) { p.fillRect(2, 1, 12, 2, kInk); Arrow(p, 8, 4, 0, -1, kBlue, 10); }},
      {"Find_JmpTail", [](Painter& p) { p.fillRect(2, 13, 12, 2, kInk); Arrow(p, 8, 11, 0, 1, kBlue, 10); }},
      {"View_CodeExplore", [](Painter& p) {
         // The connecting lines are drawn before the boxes, which cover their upper end.
         p.fillRect(3, 4, 1, 9, kGrey);
         p.fillRect(3, 7, 5, 1, kGrey);
         p.fillRect(3, 12, 5, 1, kGrey);
         Box(p, 1, 1, 5, 4, kPurple, kInk);
         Box(p, 8, 5, 6, 4, kBlue, kInk);
         Box(p, 8, 10, 6, 4, kGreen, kInk);
       }},
      {"View_Message", [](Painter& p) {
         p.setPen(kInk);
         p.setBrush(QColor(0xFF, 0xF8, 0xC0));
         p.drawRoundedRect(1, 1, 14, 10, 3, 3);
         p.drawPolygon(QPolygon({QPoint(4, 11), QPoint(4, 15), QPoint(8, 11)}));
         // Paints over the bubble's outline where the tail joins it, so that both read as one
         // shape.
         p.fillRect(5, 11, 3, 1, QColor(0xFF, 0xF8, 0xC0));
         for (int y = 4; y < 10; y += 2) p.fillRect(4, y, 8, 1, kGrey);
       }},
      {"View_BreakPoint", [](Painter& p) { Page(p, 4, 1, 11, 14); Dot(p, 0, 5, 7, kRed); }},
      {"View_Watch", [](Painter& p) { Eye(p); }},
      {"View_Project", [](Painter& p) { Folder(p, 0, 0, 10, 8); p.fillRect(3, 8, 1, 6, kGrey); Page(p, 5, 8, 6, 7, false); Page(p, 10, 8, 6, 7, false); }},
      {"View_CGITask", [](Painter& p) { Globe(p, 0, 0, 12); Play(p, 10, 8, 7); }},
      {"View_WinBar", [](Painter& p) {
         Window(p, 1, 1, 14, 14);
         p.fillRect(2, 11, 12, 3, QColor(0xC0, 0xC8, 0xD8));
         p.fillRect(3, 12, 4, 1, kBlue);
         p.fillRect(8, 12, 4, 1, kBlue);
       }},
      {"View_RunInfo", [](Painter& p) { Play(p, 1, 1, 12); Dot(p, 7, 7, 8, kBlue); Glyph(p, QRect(7, 7, 9, 9), "i", kPaper, 8); }},
      {"Project_AddFile", [](Painter& p) { Page(p, 1, 1); Plus(p, 12, 12); }},
      {"Project_DeleteFile", [](Painter& p) { Page(p, 1, 1); Minus(p, 12, 12); }},
      {"Project_Check", [](Painter& p) { Folder(p, 0, 1, 13, 10); Check(p, 8, 9); }},
      {"Debug_Check", [](Painter& p) { Page(p, 1, 1); Check(p, 8, 9); }},
      {"Debug_CheckTarget", [](Painter& p) { Target(p, 0, 0, 11); Check(p, 8, 9); }},
      {"Debug_Run", [](Painter& p) { Play(p, 4, 2, 12); }},
      {"Debug_Target", [](Painter& p) { Target(p); }},
      {"Debug_RunParam", [](Painter& p) {
         Play(p, 1, 1, 8);
         for (int y = 8; y < 16; y += 3) p.fillRect(5, y, 10, 2, kGrey);
       }},
      {"Debug_Step", [](Painter& p) {
         for (int y = 3; y < 16; y += 4) p.fillRect(1, y, 6, 2, kGrey);
         p.setPen(QPen(kBlue, 2));
         p.setBrush(Qt::NoBrush);
         // A negative span runs clockwise: from the top, half a turn down the right side to the
         // bottom at about 9,12, where the arrow's base begins.
         p.drawArc(QRect(5, 3, 8, 9), 90 * 16, -180 * 16);
         Arrow(p, 6, 12, -1, 0, kBlue, 4);
       }},
      {"Debug_Trace", [](Painter& p) {
         Box(p, 5, 9, 10, 6, kPaper, kInk);
         // The shaft starts at row 1 above the box and the tip ends at row 12 inside it. The
         // picture for stepping out reverses this, from row 12 inside its box up to row 1.
         Arrow(p, 10, 12, 0, 1, kBlue, 11);
       }},
      {"Debug_StepOut", [](Painter& p) {
         Box(p, 1, 9, 10, 6, kPaper, kInk);
         Arrow(p, 6, 1, 0, -1, kBlue, 11);
       }},
      {"Debug_Stop", [](Painter& p) { p.fillRect(3, 2, 4, 12, kBlue); p.fillRect(9, 2, 4, 12, kBlue); }},
      {"Debug_Terminate", [](Painter& p) { Box(p, 2, 2, 12, 12, kRed, kRed.darker(150)); }},
      {"Debug_AddWatch", [](Painter& p) { Eye(p, 0, 1); Plus(p, 12, 12); }},
      {"Debug_AddBreakPoint", [](Painter& p) { Dot(p, 1, 1, 11, kRed); Plus(p, 12, 12); }},
      {"Option_RunOption", [](Painter& p) { Gear(p, 6, 6, 6); Play(p, 9, 6, 9); }},
      {"Option_InText", [](Painter& p) { Page(p, 6, 1, 9, 14); Arrow(p, 8, 8, 1, 0, kGreen, 8); }},
      {"Option_InFile", [](Painter& p) { Page(p, 1, 1, 9, 14, false); Arrow(p, 15, 8, 1, 0, kGreen, 7); Glyph(p, QRect(1, 3, 9, 12), "<", kGreen, 10); }},
      {"Option_OutFile", [](Painter& p) { Page(p, 1, 1, 9, 14, false); Arrow(p, 15, 8, 1, 0, kOrange, 7); Glyph(p, QRect(1, 3, 9, 12), ">", kOrange, 10); }},
      {"Option_CGIParam", [](Painter& p) {
         Window(p, 0, 0, 13, 13, kGreen);
         Box(p, 2, 5, 9, 3, kPaper, kGrey);
         Box(p, 2, 9, 9, 3, kPaper, kGrey);
         Globe(p, 8, 8, 8);
       }},
      {"Option_EnvVar", [](Painter& p) { Glyph(p, QRect(0, 0, 16, 16), "%", kPurple, 14); }},
      {"Option_Cookie", [](Painter& p) {
         Dot(p, 1, 1, 14, QColor(0xD8, 0xA0, 0x58));
         for (const QPoint& chip : {QPoint(5, 4), QPoint(9, 7), QPoint(4, 9), QPoint(10, 11), QPoint(8, 3)})
           p.fillRect(chip.x(), chip.y(), 2, 2, QColor(0x50, 0x28, 0x10));
       }},
      {"Tool_Enviroment", [](Painter& p) { Gear(p); }},
      {"Tool_Editor", [](Painter& p) {
         Page(p, 1, 1, 10, 14);
         p.setPen(QPen(kOrange, 3));
         p.drawLine(7, 13, 14, 5);
         p.fillRect(6, 13, 2, 2, kInk);
       }},
      {"Tool_Debug", [](Painter& p) {
         p.setPen(kInk);
         // The legs are crossing pairs of lines laid down before the body, which then hides the
         // part lying beneath it.
         for (int y = 6; y <= 12; y += 3) {
           p.drawLine(2, y - 1, 13, y + 1);
           p.drawLine(13, y - 1, 2, y + 1);
         }
         p.drawLine(6, 2, 5, 0);
         p.drawLine(9, 2, 10, 0);
         Dot(p, 5, 1, 5, kInk);
         Dot(p, 4, 4, 7, QColor(0x20, 0x70, 0x20));
         p.fillRect(7, 5, 1, 9, kInk);
       }},
      {"Tool_ShortCut", [](Painter& p) {
         Dot(p, 1, 4, 7, kYellow);
         p.fillRect(3, 6, 3, 3, kPaper);
         p.fillRect(8, 7, 7, 2, kYellow.darker(130));
         p.fillRect(11, 9, 2, 3, kYellow.darker(130));
         p.fillRect(14, 9, 1, 2, kYellow.darker(130));
       }},
      {"Window_Cascade", [](Painter& p) { Window(p, 0, 0, 10, 8); Window(p, 3, 3, 10, 8); Window(p, 6, 6, 10, 9); }},
      {"Window_TileHorizontal", [](Painter& p) { Window(p, 1, 0, 14, 8); Window(p, 1, 8, 14, 8); }},
      {"Window_TileVertical", [](Painter& p) { Window(p, 0, 1, 8, 14); Window(p, 8, 1, 8, 14); }},
      {"Window_Prev", [](Painter& p) { Window(p, 5, 1, 11, 12); Arrow(p, 0, 10, -1, 0, kGreen, 8); }},
      {"Window_Next", [](Painter& p) { Window(p, 0, 1, 11, 12); Arrow(p, 15, 10, 1, 0, kGreen, 8); }},
      {"Window_TabPrev", [](Painter& p) { TabStrip(p); Arrow(p, 3, 11, -1, 0, kGreen, 9); }},
      {"Window_TabNext", [](Painter& p) { TabStrip(p); Arrow(p, 13, 11, 1, 0, kGreen, 9); }},
      {"Help_ShowHelp", [](Painter& p) { Dot(p, 0, 0, 15, kBlue); Glyph(p, QRect(0, 0, 16, 16), "?", kPaper, 12); }},
      {"Help_About", [](Painter& p) { Dot(p, 0, 0, 15, kYellow); Glyph(p, QRect(0, 0, 16, 16), "i", kInk, 12); }},
  };
}

// A small padlock in the lower right corner, over whatever is drawn below it.
void Padlock(Painter& p) {
  // The picture drawn below may have left a brush set, which would fill the shackle.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kGrey, 1.5));
  p.drawRoundedRect(QRectF(9.5, 6.5, 4, 5), 2, 2);
  p.setPen(kInk);
  // The body starts at row 9 and covers the lower end of the shackle, which reaches down to 11.5.
  // It ends exactly at the canvas's last column and row.
  Box(p, 8, 9, 8, 7, kYellow, kBrown);
  p.fillRect(11, 11, 2, 3, kBrown);
}

std::vector<Picture> FileKindPictures() {
  const auto labelled = [](const char* label, const QColor& color) {
    // Both values are captured by copy because the returned function is called after this one has
    // ended. For the label only the pointer is copied, so it must be a string that lives on, as
    // the literals below do.
    return [label, color](Painter& p) {
      Page(p, 1, 1, 14, 14, false);
      // The band stays inside the page's outline, covering columns 2 to 13 and rows 7 to 13, and
      // the paper-coloured label is written over it.
      p.fillRect(2, 7, 12, 7, color);
      Glyph(p, QRect(2, 6, 12, 9), label, kPaper, 8, false);
    };
  };
  return {
      {"perl-script", labelled("pl", kBlue)},
      {"perl-module", labelled("pm", kPurple)},
      {"cgi-script", [](Painter& p) { Page(p, 1, 1, 12, 14); Globe(p, 7, 7, 9); }},
      {"project", [](Painter& p) { Folder(p, 0, 2, 16, 12, QColor(0x70, 0xA0, 0xE0)); Page(p, 4, 7, 7, 8, false); }},
      {"html", [](Painter& p) {
         Page(p, 1, 1, 14, 14, false);
         p.fillRect(2, 7, 12, 7, kOrange);
         p.setPen(kPaper);
         p.drawPolyline(QPolygon({QPoint(6, 8), QPoint(3, 10), QPoint(6, 12)}));
         p.drawPolyline(QPolygon({QPoint(9, 8), QPoint(12, 10), QPoint(9, 12)}));
       }},
      {"other", [](Painter& p) { Page(p, 2, 1, 12, 14); }},
      {"debug-target", [](Painter& p) { Page(p, 1, 1, 11, 14); Target(p, 6, 6, 10); }},
  };
}

// The file kinds' pictures with a padlock, in the same order, for write-protected files.
std::vector<Picture> WriteProtectedPictures() {
  std::vector<Picture> pictures;
  for (const Picture& kind : FileKindPictures()) {
    // The drawing function is copied into the new one, since kind refers to a list that is gone
    // once the loop ends. The suffix gives names such as "perl-script-protected".
    pictures.push_back({kind.name + "-protected", [draw = kind.draw](Painter& p) {
                          draw(p);
                          Padlock(p);
                        }});
  }
  return pictures;
}

// A console window with a prompt: the page a run writes its output to.
void OutputPicture(Painter& p) {
  Box(p, 0, 1, 16, 14, QColor(0x20, 0x28, 0x30), kInk);
  p.fillRect(1, 2, 14, 2, kBlue);
  p.setPen(QColor(0x60, 0xE0, 0x60));
  p.drawPolyline(QPolygon({QPoint(3, 6), QPoint(6, 9), QPoint(3, 12)}));
  p.fillRect(8, 11, 5, 2, QColor(0x60, 0xE0, 0x60));
  p.setPen(kInk);
}

// The program's own icon, drawn on a 64-unit square at any size: a windmill on a blue tile, its
// four sails turning around a golden hub.
void ProgramIcon(Painter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  // From here on all measures, pen widths included, are in 64ths of the icon's side: at 16 pixels
  // the 2-unit border is half a pixel wide, which is why smoothing is turned on.
  p.scale(size / 64.0, size / 64.0);
  QLinearGradient sky(0, 0, 0, 64);
  sky.setColorAt(0, QColor(0x3C, 0x8C, 0xE8));
  sky.setColorAt(1, QColor(0x14, 0x40, 0x90));
  p.setPen(QPen(QColor(0x0C, 0x28, 0x60), 2));
  p.setBrush(sky);
  // The border is centred on the rectangle's edge, so an inset of 1 with a pen of 2 brings it
  // exactly to the edge of the square.
  p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
  // The tower.
  p.setPen(QPen(kBrown.darker(140), 1.5));
  p.setBrush(QColor(0xE8, 0xD8, 0xB0));
  p.drawPolygon(QPolygonF({QPointF(24, 60), QPointF(28, 30), QPointF(36, 30), QPointF(40, 60)}));
  p.setBrush(kBrown);
  p.drawRect(QRectF(29.5, 49, 5, 11));
  // The sails, one quarter turn apart.
  const QPointF hub(32, 28);
  for (int i = 0; i < 4; ++i) {
    p.save();
    p.translate(hub);
    // The extra 45 degrees set the sails as a diagonal cross. Each is drawn along the x axis, from
    // 3 to 25 units out from the hub, after the tower so that it passes in front.
    p.rotate(45 + 90 * i);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, -4.5, 22, 9));
    p.setPen(QPen(kLine, 1));
    // Ribs at 8, 13, 18 and 23 units from the hub.
    for (int x = 8; x < 25; x += 5) p.drawLine(QPointF(x, -4.5), QPointF(x, 4.5));
    p.restore();
  }
  p.setPen(QPen(kBrown, 1.5));
  p.setBrush(kYellow);
  // Drawn last, with a radius of 4.5, so it covers the sails' inner ends, which begin 3 units out.
  p.drawEllipse(hub, 4.5, 4.5);
}

bool Write(const QString& path, const Draw& draw) {
  QImage image(16, 16, QImage::Format_ARGB32);
  // A new image's pixels are undefined until filled; the parts a picture leaves alone must be
  // transparent.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is saved. Smoothing stays off here, which
    // gives the small pictures their hard edges.
    QPainter painter(&image);
    painter.setPen(kInk);
    draw(painter);
  }
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "gen_command_images: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_command_images <resources/images folder>\n");
    return 2;
  }
  // Drawing text needs the application object for its fonts, so it has to exist before the first
  // picture is painted.
  QGuiApplication app(argc, argv);
  const QDir root(QString::fromLocal8Bit(argv[1]));
  // Folders that already exist count as success, so the program can be run again over its earlier
  // output.
  if (!root.mkpath(QStringLiteral("commands")) || !root.mkpath(QStringLiteral("filekinds"))) return 1;
  const std::vector<Picture> commands = CommandPictures();
  for (size_t i = 0; i < commands.size(); ++i) {
    // The number is padded to two digits, which makes the first file "00-File_New.png" and keeps
    // the files in order when sorted by name.
    const QString name = QStringLiteral("%1-%2.png").arg(i, 2, 10, QLatin1Char('0')).arg(QString::fromStdString(commands[i].name));
    // The first failure ends the run with 1; pictures written before it stay in place.
    if (!Write(root.filePath(QStringLiteral("commands/") + name), commands[i].draw)) return 1;
  }
  std::vector<Picture> kinds = FileKindPictures();
  // Plain, protected and output pictures share one folder and carry no number, so their names
  // alone must tell them apart.
  for (Picture& picture : WriteProtectedPictures()) kinds.push_back(std::move(picture));
  kinds.push_back({"output", OutputPicture});
  for (const Picture& kind : kinds)
    if (!Write(root.filePath(QStringLiteral("filekinds/%1.png").arg(QString::fromStdString(kind.name))), kind.draw)) return 1;
  // The program's icon in the sizes desktops ask for.
  if (!root.mkpath(QStringLiteral("program"))) return 1;
  for (const int size : kProgramIconSizes) {
    // Each size is painted afresh from the shapes instead of being scaled from a larger image.
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
      QPainter painter(&icon);
      ProgramIcon(painter, size);
    }
    const QString path = root.filePath(QStringLiteral("program/quarnel-mill-%1.png").arg(size));
    if (!icon.save(path, "PNG")) {
      std::fprintf(stderr, "gen_command_images: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  std::printf("gen_command_images: %zu command and %zu file-kind pictures, %zu icon sizes\n", commands.size(),
              kinds.size(), std::size(kProgramIconSizes));
  return 0;
}
