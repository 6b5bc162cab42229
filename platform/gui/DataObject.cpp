// A data object and its format enumerator.
#include "platform/gui/DataObject.h"

#include <algorithm>

namespace qm {

// Serves rendered data and the list of offered formats. GetData checks a request with
// QueryGetData, then hands it to the virtual RenderData; the caller reads the filled medium
// through Bytes. Enumerators share ownership of the data object and keep just a position in its
// format list.
std::string TStgMedium::Bytes() const {
  if (Tymed == TYMED_HGLOBAL) return Global;
  if (Tymed != TYMED_ISTREAM || !Stream) return {};
  std::string bytes(static_cast<size_t>(Stream->GetSize()), '\0');
  Stream->SetPosition(0);
  bytes.resize(static_cast<size_t>(Stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return bytes;
}

TDataObject::TDataObject(std::vector<TFormatEtc> formats) : formats_(std::move(formats)) {}

TDataObject::~TDataObject() = default;

HRESULT TDataObject::QueryGetData(const TFormatEtc& format) const {
  if (formats_.empty()) return E_NOTIMPL;
  const bool offered =
      std::any_of(formats_.begin(), formats_.end(), [&](const TFormatEtc& f) { return SameFormatEtc(f, format); });
  return offered ? S_OK : DV_E_FORMATETC;
}

HRESULT TDataObject::GetData(const TFormatEtc& format, TStgMedium& medium) {
  // Cleared before the check, so a refused request leaves no earlier data behind.
  medium.Clear();
  if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
  try {
    return RenderData(format, medium);
  } catch (...) {
    // Drops whatever was written before the exception.
    medium.Clear();
    return E_UNEXPECTED;
  }
}

HRESULT TDataObject::RenderData(const TFormatEtc&, TStgMedium&) { return E_NOTIMPL; }

std::unique_ptr<TEnumFormatEtc> TDataObject::EnumFormatEtc() {
  // shared_from_this needs an object already held by a shared_ptr; otherwise it throws.
  return std::make_unique<TEnumFormatEtc>(shared_from_this());
}

TEnumFormatEtc::TEnumFormatEtc(std::shared_ptr<const TDataObject> owner, size_t index)
    : owner_(std::move(owner)), index_(index) {}

HRESULT TEnumFormatEtc::Next(std::span<TFormatEtc> out, uint32_t* fetched) {
  const std::vector<TFormatEtc>& formats = owner_->Formats();
  // With 5 formats, position 3 and room for 4, this copies 2, moves to 5 and returns S_FALSE.
  const size_t count = std::min(out.size(), formats.size() - std::min(index_, formats.size()));
  std::copy_n(formats.begin() + static_cast<ptrdiff_t>(index_), count, out.begin());
  index_ += count;
  if (fetched) *fetched = static_cast<uint32_t>(count);
  return count < out.size() ? S_FALSE : S_OK;
}

HRESULT TEnumFormatEtc::Skip(uint32_t count) {
  const size_t size = owner_->Formats().size();
  // Skipping exactly what is left still returns S_OK.
  if (count > size - std::min(index_, size)) {
    index_ = size;
    return S_FALSE;
  }
  index_ += count;
  return S_OK;
}

std::unique_ptr<TEnumFormatEtc> TEnumFormatEtc::Clone() const {
  // The copy starts at the current position and then moves independently.
  return std::make_unique<TEnumFormatEtc>(owner_, index_);
}

}  // namespace qm
