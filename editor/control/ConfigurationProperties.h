// The configuration's 78 published properties in their stored order: name, kind, initial
// value and how each is read and written on a configuration.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "editor/control/KernelValueRanges.h"
#include "editor/control/PropertyStream.h"

namespace qm {

class TMOXConfiguration;

struct TConfigProperty {
  std::string_view Name;
  TPropertyKind Kind = TPropertyKind::Integer;
  // Integer, Boolean and enumeration properties: the value after creation, not stored.
  int32_t Initial = 0;
  uint8_t EnumCount = 0;
  // Stored whatever its value: it declares no default.
  bool AlwaysStored = false;
  std::function<int32_t(const TMOXConfiguration&)> Get;
  std::function<void(TMOXConfiguration&, int32_t)> Set;
  // Binary properties: their data, empty for the initial (empty) value; Check raises
  // EReadError for data that cannot be taken.
  std::function<std::string(const TMOXConfiguration&)> GetBytes;
  std::function<void(std::string_view)> CheckBytes;
  std::function<void(TMOXConfiguration&, std::string_view)> SetBytes;
  // Integer properties: a stored value outside this range is refused with the stream.
  TValueRange Range = kAnyValue;
};

std::span<const TConfigProperty> ConfigurationProperties();
// nullptr when no property has the name.
const TConfigProperty* FindConfigurationProperty(std::string_view name);

}  // namespace qm
