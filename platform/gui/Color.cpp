// Colours as the settings store them: 0x00BBGGRR, or 0xFF0000nn for system colour nn.
#include "platform/gui/Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace qm {

namespace {

// Converts stored colour numbers to QColor and back. ToQColor tells three kinds apart: kNoColor,
// system colours, which RoleOf maps to a palette group and role held in a TRoleOf, and plain
// values split into bytes. FromQColor yields plain values, so a system colour sent through both
// comes back as the fixed colour the palette had at that moment.
struct TRoleOf {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The palette role that stands in for each system colour on the desktop.
bool RoleOf(uint32_t index, TRoleOf& out) {
  using P = QPalette;
  // A number without a case, such as 25, returns false and leaves out unset.
  switch (index) {
    case COLOR_SCROLLBAR: out = {P::Active, P::Mid}; return true;
    case COLOR_BACKGROUND:
    case COLOR_APPWORKSPACE: out = {P::Active, P::Dark}; return true;
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION:
    case COLOR_MENUHILIGHT:
    case COLOR_HIGHLIGHT: out = {P::Active, P::Highlight}; return true;
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION: out = {P::Inactive, P::Highlight}; return true;
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT: out = {P::Active, P::HighlightedText}; return true;
    case COLOR_INACTIVECAPTIONTEXT: out = {P::Inactive, P::HighlightedText}; return true;
    case COLOR_MENU:
    case COLOR_MENUBAR:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: out = {P::Active, P::Window}; return true;
    case COLOR_MENUTEXT: out = {P::Active, P::WindowText}; return true;
    case COLOR_WINDOW: out = {P::Active, P::Base}; return true;
    case COLOR_WINDOWFRAME: out = {P::Active, P::Shadow}; return true;
    case COLOR_WINDOWTEXT: out = {P::Active, P::Text}; return true;
    case COLOR_BTNFACE: out = {P::Active, P::Button}; return true;
    case COLOR_BTNSHADOW: out = {P::Active, P::Dark}; return true;
    case COLOR_GRAYTEXT: out = {P::Disabled, P::Text}; return true;
    case COLOR_BTNTEXT: out = {P::Active, P::ButtonText}; return true;
    case COLOR_BTNHIGHLIGHT: out = {P::Active, P::Light}; return true;
    case COLOR_3DDKSHADOW: out = {P::Active, P::Shadow}; return true;
    case COLOR_3DLIGHT: out = {P::Active, P::Midlight}; return true;
    case COLOR_INFOTEXT: out = {P::Active, P::ToolTipText}; return true;
    case COLOR_INFOBK: out = {P::Active, P::ToolTipBase}; return true;
    case COLOR_HOTLIGHT: out = {P::Active, P::Link}; return true;
    default: return false;
  }
}

}  // namespace

QColor ToQColor(TColor color) {
  // Tested first because kNoColor fails IsSystemColor (its upper three bytes are 0xFFFFFF, not
  // 0xFF0000) and would otherwise come out as opaque white.
  if (color == kNoColor) return QColor();
  if (IsSystemColor(color)) {
    TRoleOf role;
    if (!RoleOf(color & 0xFF, role)) return QColor(Qt::black);
    // The palette is read on each call, so a changed palette shows in the next conversion.
    return QGuiApplication::palette().color(role.group, role.role);
  }
  // Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
  const QRgb rgb = color.rgb();
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

}  // namespace qm
