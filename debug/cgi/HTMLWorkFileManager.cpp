/*
 * Gives a work file its request record on first demand.
 */
#include "debug/cgi/HTMLWorkFileManager.h"

#include <memory>

namespace qm {

TRequestInfo& THTMLWorkFileManager::GetRequestInfo(int32_t index) {
  if (auto* info = dynamic_cast<TRequestInfo*>(Data(index))) return *info;
  auto info = std::make_unique<TRequestInfo>();
  // Taken before the move leaves info empty.
  TRequestInfo& held = *info;
  SetData(index, std::move(info));
  return held;
}

}  // namespace qm
