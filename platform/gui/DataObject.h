// A data object: the formats it offers and their rendering on request; and the enumerator
// that walks its formats.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/gui/DataTransfer.h"

namespace qm {

class TEnumFormatEtc;

// Made with std::make_shared: enumerators and transfers keep it alive by reference.
class TDataObject : public std::enable_shared_from_this<TDataObject> {
public:
  explicit TDataObject(std::vector<TFormatEtc> formats = {});
  virtual ~TDataObject();
  // Deleted so that the offered formats stay where enumerators look at them.
  TDataObject(const TDataObject&) = delete;
  TDataObject& operator=(const TDataObject&) = delete;

  // Clears medium, then renders: DV_E_FORMATETC for a format not offered, E_UNEXPECTED when
  // the rendering fails with an exception.
  HRESULT GetData(const TFormatEtc& format, TStgMedium& medium);
  // S_OK for an offered format, DV_E_FORMATETC for another, E_NOTIMPL when nothing is offered.
  HRESULT QueryGetData(const TFormatEtc& format) const;
  std::unique_ptr<TEnumFormatEtc> EnumFormatEtc();
  const std::vector<TFormatEtc>& Formats() const { return formats_; }

protected:
  // Fills medium for an offered format (its Tymed says which kinds the caller takes).
  virtual HRESULT RenderData(const TFormatEtc& format, TStgMedium& medium);

private:
  std::vector<TFormatEtc> formats_;
};

class TEnumFormatEtc {
public:
  explicit TEnumFormatEtc(std::shared_ptr<const TDataObject> owner, size_t index = 0);

  // Copies up to out.size() records from the current place on and moves past them; S_FALSE
  // when fewer were left.
  HRESULT Next(std::span<TFormatEtc> out, uint32_t* fetched = nullptr);
  // S_FALSE and the end when fewer than count are left.
  HRESULT Skip(uint32_t count);
  void Reset() { index_ = 0; }
  std::unique_ptr<TEnumFormatEtc> Clone() const;

private:
  std::shared_ptr<const TDataObject> owner_;
  size_t index_;
};

}  // namespace qm
