// The vocabulary of clipboard and drag-and-drop data transfer: result codes, format records,
// storage media and drop effects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Stream.h"

namespace qm {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064);
inline constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070);
inline constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
inline constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
inline constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;

// Standard format numbers; registered formats are numbered from 0xC000.
inline constexpr uint16_t CF_TEXT = 1;
inline constexpr uint16_t CF_UNICODETEXT = 13;
inline constexpr uint16_t CF_HDROP = 15;

inline constexpr uint32_t DVASPECT_CONTENT = 1;

// Storage kinds, combinable in a format record.
inline constexpr uint32_t TYMED_NULL = 0;
inline constexpr uint32_t TYMED_HGLOBAL = 1;
inline constexpr uint32_t TYMED_ISTREAM = 4;

inline constexpr uint32_t DROPEFFECT_NONE = 0;
inline constexpr uint32_t DROPEFFECT_COPY = 1;
inline constexpr uint32_t DROPEFFECT_MOVE = 2;
inline constexpr uint32_t DROPEFFECT_LINK = 4;

struct TFormatEtc {
  uint16_t Format = 0;
  uint32_t Aspect = DVASPECT_CONTENT;
  int32_t Index = -1;
  uint32_t Tymed = TYMED_NULL;
};

// Same format number and aspect, and at least one storage kind in common.
inline bool SameFormatEtc(const TFormatEtc& a, const TFormatEtc& b) {
  return a.Format == b.Format && a.Aspect == b.Aspect && (a.Tymed & b.Tymed) != 0;
}

// Rendered data: a memory block or a stream, as Tymed says. Freed with the record.
struct TStgMedium {
  uint32_t Tymed = TYMED_NULL;
  std::string Global;
  std::shared_ptr<TStream> Stream;

  void Clear() {
    Tymed = TYMED_NULL;
    Global.clear();
    Stream.reset();
  }
  // The whole content, read from the stream's start for a stream.
  std::string Bytes() const;
};

}  // namespace qm
