// Pointer shapes by the class library's numbers, and shapes of our own drawing.
#pragma once

#include <cstdint>

#include <QCursor>
#include <QImage>
#include <QPoint>

class QWidget;

namespace qm {

using TCursor = int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The shape of a number: a standard one, or one registered with SetCustomCursor; an unknown
// number gives the arrow.
QCursor CursorOf(TCursor id);
// Registers a shape under a positive number (as the program's own cursor resources are).
void SetCustomCursor(TCursor id, const QCursor& cursor);
// A shape drawn by us: the image's transparent pixels show what lies below.
QCursor MakeCursor(const QImage& image, QPoint hotSpot);
// Gives the widget the shape; crDefault leaves it to the widget's parent.
void ApplyCursor(QWidget* widget, TCursor id);

}  // namespace qm
