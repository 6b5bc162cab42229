// The formats the editor exchanges with the clipboard and drag partners.
#include "editor/window/MOXClipFormats.h"

#include "platform/gui/ClipboardFormats.h"

namespace qm {

// Gives each private format its number and builds the descriptors for offering it. The number is
// registered on the first call and kept in a function static, so later calls return the same one.
uint16_t PlaneTextFormat() {
  static const uint16_t format = RegisterClipboardFormat("CF_MOXPLANETEXT");
  return format;
}

uint16_t RectTextFormat() {
  static const uint16_t format = RegisterClipboardFormat("CF_MOXRECTTEXT");
  return format;
}

// Private formats travel as streams and the standard text formats as memory; the index -1 stands
// for the whole content.
TFormatEtc MakePlaneTextFormatEtc() { return {PlaneTextFormat(), DVASPECT_CONTENT, -1, TYMED_ISTREAM}; }
TFormatEtc MakeRectTextFormatEtc() { return {RectTextFormat(), DVASPECT_CONTENT, -1, TYMED_ISTREAM}; }
TFormatEtc MakeUnicodeTextFormatEtc() { return {CF_UNICODETEXT, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }
TFormatEtc MakeAnsiTextFormatEtc() { return {CF_TEXT, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

}  // namespace qm
