// The editor configuration: kept values, the information hook and the stored property list.
#include "editor/control/MOXConfiguration.h"

#include <algorithm>
#include <vector>

#include "editor/control/ConfigurationProperties.h"

namespace qm {

namespace {

// Ties three things together: the array of kept values, the kernel's information hook and the
// table of configuration properties. The constructor fills the array from this list, puts GetInfo
// in front of the kernel's hook and then applies the table's initial values. Writing, assigning
// and reading all go through that same table, and a changed kept value reaches the kernel through
// SetKept. Only codes listed here can be found by FindKept.
constexpr TKernelInfo kKeptCodes[TMOXConfiguration::kKeptCount] = {
    TKernelInfo::WideSpaceColor, TKernelInfo::EOFColor, TKernelInfo::ReturnColor, TKernelInfo::SpaceColor,
    TKernelInfo::TabColor, TKernelInfo::TextColor, TKernelInfo::ShowWideSpace, TKernelInfo::ShowEOF,
    TKernelInfo::ShowReturn, TKernelInfo::ShowSpace, TKernelInfo::ShowTab, TKernelInfo::SelectBackColor,
    TKernelInfo::SelectTextColor, TKernelInfo::InvertSelect, TKernelInfo::ShowLimitLine, TKernelInfo::LimitLineColor,
    TKernelInfo::CaretLineColor, TKernelInfo::ShowBreakLine, TKernelInfo::BreakLineColor, TKernelInfo::TabMarkStyle,
    TKernelInfo::SpaceMarkStyle, TKernelInfo::WideSpaceMarkStyle, TKernelInfo::InvertCaretLine,
    TKernelInfo::BackColor, TKernelInfo::NumberColor, TKernelInfo::DarkColor, TKernelInfo::FaceColor,
    TKernelInfo::GaugeColor, TKernelInfo::ShadowColor, TKernelInfo::GaugeStyle, TKernelInfo::GaugeLength,
    TKernelInfo::ShowGaugeHelper,
};

// The null test must stay first, as the later ones read the property. An enumeration with
// EnumCount 2 takes the values 0 and 1; an integer must lie in the property's Range.
void CheckEntry(const TStreamedProperty& entry, const TConfigProperty* property) {
  if (!property) throw EReadError::Fmt("unknown property %s", entry.Name.c_str());
  if (property->Kind != entry.Kind) throw EReadError::Fmt("%s: wrong value kind", entry.Name.c_str());
  if (entry.Kind == TPropertyKind::Enumeration && entry.Value >= property->EnumCount)
    throw EReadError::Fmt("%s: value %d out of range", entry.Name.c_str(), entry.Value);
  if (entry.Kind == TPropertyKind::Integer && !property->Range.Contains(entry.Value))
    throw EReadError::Fmt("%s: value %d out of range", entry.Name.c_str(), entry.Value);
  if (entry.Kind == TPropertyKind::Binary) property->CheckBytes(entry.Bytes);
}

}  // namespace

TMOXConfiguration::TMOXConfiguration(TMOXKernel& kernel) : kernel_(kernel) {
  size_t i = 0;
  // The codes must be in place before the setters run below, because SetKept looks its slot up by
  // code. Starting from 0 also means that an initial value of 0 announces nothing.
  for (TKernelInfo code : kKeptCodes) kept_[i++] = {code, 0};
  // Saved before it is replaced, so that GetInfo can pass on the codes it does not keep.
  previousHook_ = kernel_.InfoHook;
  kernel_.InfoHook = TKernelInfoHook::Of<&TMOXConfiguration::GetInfo>(this);
  for (const TConfigProperty& property : ConfigurationProperties())
    if (property.Set) property.Set(*this, property.Initial);
}

TMOXConfiguration::~TMOXConfiguration() {
  // A hook installed later by someone else is left in place, so configurations stacked on one
  // kernel should be destroyed in reverse order of creation.
  if (kernel_.InfoHook == TKernelInfoHook::Of<&TMOXConfiguration::GetInfo>(this)) kernel_.InfoHook = previousHook_;
}

const TMOXConfiguration::TKeptValue* TMOXConfiguration::FindKept(TKernelInfo code) const {
  for (const TKeptValue& kept : kept_)
    if (kept.Code == code) return &kept;
  return nullptr;
}

TMOXConfiguration::TKeptValue* TMOXConfiguration::FindKept(TKernelInfo code) {
  // Casting const away is sound here, since this overload runs only on a non-const object.
  return const_cast<TKeptValue*>(std::as_const(*this).FindKept(code));
}

// The code must be one of kKeptCodes; a new kept setting needs its code added there and kKeptCount
// raised to match.
uint32_t TMOXConfiguration::Kept(TKernelInfo code) const { return FindKept(code)->Value; }

void TMOXConfiguration::SetKept(TKernelInfo code, uint32_t value) {
  TKeptValue* kept = FindKept(code);
  if (kept->Value == value) return;
  // Stored before the notification, so a listener that asks back through GetInfo gets the new
  // value.
  kept->Value = value;
  kernel_.Notify(code, static_cast<intptr_t>(value));
  kernel_.RepaintViews();
}

bool TMOXConfiguration::GetInfo(TKernelInfo code, intptr_t& value) {
  if (const TKeptValue* kept = FindKept(code)) {
    value = static_cast<intptr_t>(kept->Value);
    return true;
  }
  // With no previous hook the answer is false and value stays as it was.
  return previousHook_ && previousHook_(code, value);
}

void TMOXConfiguration::WriteProperties(TStream& stream) const {
  TPropertyWriter writer(stream);
  for (const TConfigProperty& property : ConfigurationProperties()) {
    if (property.Kind == TPropertyKind::Binary) {
      const std::string bytes = property.GetBytes(*this);
      // Empty bytes leave no entry, so reading the list back does not touch that property.
      if (!bytes.empty()) writer.WriteBinary(property.Name, bytes);
      continue;
    }
    const int32_t value = property.Get(*this);
    // A skipped property is not reset on reading: ReadProperties sets only what is listed, so a
    // target that differs from the initial value keeps its own.
    if (!property.AlwaysStored && value == property.Initial) continue;
    switch (property.Kind) {
      case TPropertyKind::Boolean: writer.WriteBoolean(property.Name, value != 0); break;
      case TPropertyKind::Enumeration: writer.WriteEnumeration(property.Name, static_cast<uint8_t>(value)); break;
      default: writer.WriteInteger(property.Name, value); break;
    }
  }
  writer.WriteEnd();
}

void TMOXConfiguration::Assign(const TMOXConfiguration& source) {
  if (&source == this) return;
  kernel_.BeginUpdate();
  try {
    for (const TConfigProperty& property : ConfigurationProperties()) {
      if (property.Kind == TPropertyKind::Binary)
        property.SetBytes(*this, property.GetBytes(source));
      else
        property.Set(*this, property.Get(source));
    }
  } catch (...) {
    // The update must be closed on failure too, or the kernel would stay in its update state;
    // properties copied before the throw keep their new values.
    kernel_.EndUpdate();
    throw;
  }
  kernel_.EndUpdate();
}

void TMOXConfiguration::ReadProperties(TStream& stream) {
  const std::vector<TStreamedProperty> entries = ReadPropertyList(stream);
  std::vector<const TConfigProperty*> properties;
  properties.reserve(entries.size());
  for (const TStreamedProperty& entry : entries) {
    const TConfigProperty* property = FindConfigurationProperty(entry.Name);
    CheckEntry(entry, property);
    // Pushed in the order of entries, which lets the second loop pair the two vectors by index.
    properties.push_back(property);
  }
  // Setting starts only after the last entry has passed CheckEntry, so a bad entry at the end
  // cannot leave the earlier ones applied.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Kind == TPropertyKind::Binary)
      properties[i]->SetBytes(*this, entries[i].Bytes);
    else
      properties[i]->Set(*this, entries[i].Value);
  }
}

}  // namespace qm
